#pragma once
// The page's drive entry (Module.drive(line) in web/shell.html): whatever
// runs in the page, the windowed game or a `drive` session, hands it the
// function that answers one line. The reply is the protocol's text: item
// lines "- ...", then the status line.
#include <functional>
#include <string>

namespace render::web {

using DriveEntry = std::function<std::string(const std::string& line)>;
void SetDriveEntry(DriveEntry entry);

} // namespace render::web
