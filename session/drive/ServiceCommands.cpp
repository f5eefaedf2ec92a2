// The drive commands of the simulated outside services: what the game asked
// of them, and the viewer's side of ads and the consent form.
#include <charconv>

#include "session/drive/CommandSets.h"
#include "session/drive/Driver.h"
#include "services/SimulatedServices.h"

namespace drive {

namespace {

Reply Items(std::vector<std::string> lines) {
    Reply reply;
    reply.items = std::move(lines);
    // Counted after the move, from the reply's own list, since `lines` may no longer hold the
    // items.
    reply.status = "ok " + std::to_string(reply.items.size());
    return reply;
}

// "on" / "off"; anything else is not a switch.
std::optional<bool> Switch(const std::string& word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

} // namespace

void AddServiceCommands(Driver& driver) {
    // The handlers keep this plain pointer, so the session and its services must outlive the
    // commands registered on the driver.
    services::SimulatedServices* sim = &driver.session().services();
    driver.SetCoverCheck([sim] { return sim->CoversGame(); });

    driver.AddCommand("requests", [sim](const std::string&) { return Items(sim->DrainRequests()); });
    driver.AddCommand("events", [sim](const std::string&) { return Items(sim->DrainEvents()); });
    driver.AddCommand("reviews", [sim](const std::string&) { return Items(sim->DrainReviews()); });

    driver.AddCommand("ads", [sim](const std::string& args) {
        const auto space = args.find(' ');
        // Without a space, find gives npos and substr takes the whole text, so "finish" is the
        // verb with an empty rest. Verbs without an argument insist on that empty rest; "finish
        // now" falls through to the unknown command error.
        const std::string verb = args.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : args.substr(space + 1);
        if (verb == "screen" && rest.empty()) return Driver::Ok(sim->AdsScreen());
        if (verb == "finish" && rest.empty()) return sim->AdsFinish() ? Driver::Ok() : Driver::Error("no ad on screen");
        if (verb == "close" && rest.empty()) return sim->AdsClose() ? Driver::Ok() : Driver::Error("no ad on screen");
        if (verb == "banners" && rest.empty()) return Driver::Ok(sim->Banners());
        if (verb == "failshow" || verb == "fill") {
            // The optional separates a wrong word from "off": `!on` tests whether a value is
            // there, `*on` reads it. "off" holds false and so passes the check below.
            const auto on = Switch(rest);
            if (!on) return Driver::Error("ads " + verb + " needs on or off");
            if (verb == "failshow")
                sim->SetFailShow(*on);
            else
                sim->SetFill(*on);
            return Driver::Ok();
        }
        if (verb == "click") {
            // The kind is checked before the service is asked, so a misspelt one gets the usage
            // error and the service's own message is kept for clicks it refuses.
            if (rest != "standard" && rest != "rect") return Driver::Error("ads click needs standard or rect");
            std::string error;
            return sim->ClickBanner(rest, &error) ? Driver::Ok() : Driver::Error(error);
        }
        return Driver::Error("unknown command ads " + args);
    });

    driver.AddCommand("consent", [sim](const std::string& args) {
        if (args == "screen") return Driver::Ok(sim->ConsentScreen());
        if (args.starts_with("answer ")) {
            // Skips the seven characters of "answer ", leaving what should be the number alone.
            const std::string number = args.substr(7);
            int status = -1;
            auto r = std::from_chars(number.data(), number.data() + number.size(), status);
            // The number must fill the rest of the line and lie in 0 to 3. "2" passes; an empty
            // rest, "2x" and "4" are refused before the service sees them.
            if (r.ec != std::errc() || r.ptr != number.data() + number.size() || status < 0 || status > 3)
                return Driver::Error("consent answer needs a status from 0 to 3");
            std::string error;
            return sim->ConsentAnswer(status, &error) ? Driver::Ok() : Driver::Error(error);
        }
        return Driver::Error("unknown command consent " + args);
    });
}

} // namespace drive
