/*
 * Checks the names under which events are sent to both services, and the identifier made for a
 * device. Events are compared with the recorded list, where Facebook's line comes first.
 */
#include "services/analytics.h"

#include <regex>

#include "play/gui.h"
#include "services/services_test.h"

namespace vm {
namespace {

using AnalyticsEvents = ServicesTest;

TEST_F(AnalyticsEvents, GoToFacebookFirstUnderItsOwnNames) {
    const struct {
        // Facebook's name is a lookup and not one pattern: "How to play" events use the action
        // alone, while the finish screen puts its category and a dash in front and shortens
        // "screen shown" to "shown".
        std::string category, action, facebook;
    } cases[] = {
        {"How to play", "How to play started", "How to play started"},
        {"How to play", "How to play skipped", "How to play skipped"},
        {"How to play", "Learn how to play button clicked", "Learn how to play button clicked"},
        {"Epiosde 1 fisnish screen", "screen shown", "Epiosde 1 fisnish screen - shown"},
        {"Epiosde 1 fisnish screen", "Go to menu button clicked",
         "Epiosde 1 fisnish screen - Go to menu button clicked"},
        {"Epiosde 1 fisnish screen", "Go to facebook page button clicked",
         "Epiosde 1 fisnish screen - Go to facebook page button clicked"},
    };
    start();
    for (const auto& [category, action, facebook] : cases) {
        report_event(category, action);
        EXPECT_EQ(take_events(), (Lines{"facebook: " + facebook, "analytics: " + category + " / " + action}));
    }
}

TEST_F(AnalyticsEvents, OneThatIsNotInTheCatalogueIsFatal) {
    start();
    // The category and the action are each in use elsewhere, but not as a pair, and it is the pair
    // that counts. Nothing may be sent before the exception.
    EXPECT_THROW(report_event("RATING", "screen shown"), FatalError);
    EXPECT_EQ(take_events(), Lines{});
}

using DeviceId = ServicesTest;

TEST_F(DeviceId, IsARandomUuidThatLastsAsLongAsTheSettings) {
    // The 4 marks a random UUID, and 8, 9, A or B its variant. An unset variant digit would pass
    // one round in four by luck, but hardly twelve in a row.
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::string earlier;
    for (int installation = 0; installation < 12; ++installation) {
        start();
        const std::string id = device_get_id();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        // Compares with the round before and keeps the new id in the same step; the first round
        // compares with an empty string.
        EXPECT_NE(id, std::exchange(earlier, id));

        start();
        EXPECT_EQ(device_get_id(), id);
        // Clearing the settings makes the next round a new installation, while the second start
        // above must still find the old id.
        clear_savefile_settings();
    }
}

}  // namespace
}  // namespace vm
