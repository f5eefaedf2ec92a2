#include "window/web/WebDrive.h"

#include <emscripten.h>

#include <utility>

namespace render::web {

namespace {
DriveEntry& Entry() {
    static DriveEntry entry;
    return entry;
}
std::string& LastReply() {
    static std::string reply;
    return reply;
}
} // namespace

void SetDriveEntry(DriveEntry entry) {
    Entry() = std::move(entry);
    // What waits on the page (web/tools/) starts sending lines once this is true.
    EM_ASM({ Module.driveReady = $0 != 0; }, Entry() ? 1 : 0);
}

} // namespace render::web

// Module.drive(line) calls this between two frames; the reply stays valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rampage_drive(const char* line) {
    auto& entry = render::web::Entry();
    auto& reply = render::web::LastReply();
    reply = entry ? entry(line ? line : "") : std::string("error nothing in the page answers the drive protocol");
    return reply.c_str();
}
