// The table of every content name the game reads, expanded from the formats
// the code builds them with.
#include "app/ContentCatalog.h"

#include "save/SaveKeys.h"

#include <cstdio>

namespace {

// The last form number characterNames() expands, so form 13 gets its own five pictures there,
// while the food and background names stop at SaveKeys::kForms.
constexpr int kBonusCostume = 13;  // the bonus stage dresses the creature as form 13

// The format must hold exactly one int conversion, as nothing checks a format passed in a
// variable. A result longer than 127 characters is cut to fit the buffer, which would put a wrong
// name in the catalog.
std::string formatted(const char* format, int number) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, number);
    return buffer;
}

// Chosen over the int version when the argument is a C string, so the format needs one "%s"
// instead: "pb_s_%s.png" with "LINE" gives "pb_s_LINE.png".
std::string formatted(const char* format, const char* text) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, text);
    return buffer;
}

// Both ends are included: "help/help_%d.png" from 1 to 4 gives four names, help_1 to help_4. A
// last below first gives an empty list.
std::vector<std::string> numbered(const char* format, int first, int last) {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back(formatted(format, n));
    return out;
}

// Must stay in step with CreaturePictures::characterName, which shows form 10's third picture for
// its fourth and fifth variants. Form 10 therefore adds three names and the other twelve forms
// five each, 63 in all, such as "character/character_03_2.png".
std::vector<std::string> characterNames() {
    std::vector<std::string> out;
    for (int form = 1; form <= kBonusCostume; ++form) {
        const int pictures = form == 10 ? 3 : 5;  // form 10 repeats its third picture
        for (int variant = 1; variant <= pictures; ++variant) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "character/character_%02d_%d.png", form, variant);
            out.push_back(buffer);
        }
    }
    return out;
}

// Two pictures for each form: the plain one and the one ending in "_2".
std::vector<std::string> foodNames() {
    std::vector<std::string> out;
    for (int form = 1; form <= SaveKeys::kForms; ++form) {
        for (const char* suffix : {"", "_2"}) {
            char buffer[64];
            // The leading zero is a separate "%s" because the game's own format,
            // "%sitem_%s%d%s.png", has one there. Form 9 gives "item/item_09.png" and
            // "item/item_09_2.png", form 10 gives "item/item_10.png".
            std::snprintf(buffer, sizeof buffer, "item/item_%s%d%s.png", form < 10 ? "0" : "", form, suffix);
            out.push_back(buffer);
        }
    }
    return out;
}

// Bare names, without folder or extension: buildFormats() makes "%sStorys.plist" from one and
// buildNames() makes "Lists/Storys.plist", so a list added here reaches both tables.
const char* const kListFiles[] = {"Storys", "Words", "News", "Selects", "Questions", "Narrations", "Agreement"};

// Formats that name frames of the sprite sheet.
std::vector<ContentFormat> frameFormats() {
    // Each row repeats its format as the expansion's source, so the two must be changed together.
    // Both buildFormats() and buildNames() read these rows, which keeps a numbered frame known as
    // a format and as a concrete name.
    return {
        {"main_ui_EXP_up_%d.png", numbered("main_ui_EXP_up_%d.png", 1, 3)},
        {"bonus_count_%d.png", numbered("bonus_count_%d.png", 0, 9)},
        {"menu_btn_%d.png", numbered("menu_btn_%d.png", 1, 7)},
        {"end%don.png", numbered("end%don.png", 1, 3)},
        {"end%doff.png", numbered("end%doff.png", 1, 3)},
        {"pb_s_%s.png", {formatted("pb_s_%s.png", "twitter"), formatted("pb_s_%s.png", "LINE")}},
    };
}

// The format texts must match the quoted ones in the code character for character, since knows()
// compares them whole.
std::vector<ContentFormat> buildFormats() {
    std::vector<ContentFormat> out;
    for (const char* list : kListFiles) {
        const std::string file = std::string(list) + ".plist";
        // The "%s" takes the language's folder when the game loads a list, but only the "Lists/"
        // name is given as its expansion.
        out.push_back({"%s" + file, {"Lists/" + file}});
    }
    out.push_back({"%sbg_01.png", {"background/bg_01.png"}});
    out.push_back({"character/character_%02d%s.png", characterNames()});
    // The same files as the row above: this format takes the folder as its first "%s" instead of
    // spelling it out.
    out.push_back({"%scharacter_%02d%s.png", characterNames()});
    out.push_back({"%sitem_%s%d%s.png", foodNames()});
    out.push_back({"%sitem_bonus%s.png", {"item/item_bonus.png", "item/item_bonus_2.png"}});
    out.push_back({"%shelp_%d.png", numbered("help/help_%d.png", 1, 4)});
    // The rows can be moved from because frameFormats() returns a fresh vector on each call.
    for (auto& format : frameFormats()) out.push_back(std::move(format));
    return out;
}

// Entries keep the order they are added in, and nothing removes duplicates. No entry gets the
// Music kind here: music files are reached through list entries whose reference is
// ListReference::Music.
std::vector<ContentName> buildNames() {
    std::vector<ContentName> out;
    auto add = [&](const std::string& name, ContentKind kind) { out.push_back({name, kind}); };

    add("image.plist", ContentKind::Sheet);
    add("fonts/arial.ttf", ContentKind::Font);
    add("fonts/latin.ttf", ContentKind::Font);
    for (const char* list : kListFiles) add(std::string("Lists/") + list + ".plist", ContentKind::List);

    // Frames of the one sprite sheet.
    for (const char* frame : {"touchstart.png", "fadein.png", "najimase.png", "main_ui_EXP.png", "main_ui_EXP_2.png",
                              "main_ui_EXP_3.png", "main_ui_EXP_up.png", "main_ui_menu.png", "main_ui_share.png",
                              "main_ui_timer.png", "main_ui_EXP_plate.png", "main_ui_EXP_glass.png",
                              "evolution_stage.png", "evolution_glow.png", "evolution_sparkle.png", "settings_minus.png",
                              "settings_plus.png", "switch_track.png", "switch_fill.png", "switch_knob.png",
                              "settings_row.png", "notice_save.png", "notice_line.png", "btn_l_disabled.png",
                              "bonus_count_frame.png", "bonus_start.png", "bonus_end.png", "popup_s.png",
                              "popup_m.png", "popup_l.png", "pb_close.png", "btn_l_on.png", "btn_l_off.png",
                              "btn_s_on.png", "btn_s_off.png", "btn_end.png", "story_stamp.png", "skip.png",
                              "end4on.png", "end4off.png", "endback.png", "pb_tittle.png", "pb_news.png",
                              "pb_btn_left.png", "pb_btn_right.png", "on.png", "off.png", "menu_fukidashi.png",
                              "item.png", "web_arrow.png", "web_arrow2.png", "web_arrow_on.png",
                              "web_arrow_on2.png"}) {
        add(frame, ContentKind::Frame);
    }
    // Adds the concrete frames, such as "bonus_count_0.png" to "bonus_count_9.png"; the formats
    // themselves are kept apart in buildFormats().
    for (const auto& format : frameFormats()) {
        for (const auto& name : format.names) add(name, ContentKind::Frame);
    }

    // Picture files (looked up under Images/ first).
    add("background/title2.png", ContentKind::Image);
    for (const auto& name : characterNames()) add(name, ContentKind::Image);
    for (const auto& name : foodNames()) add(name, ContentKind::Image);
    add("item/item_bonus.png", ContentKind::Image);
    add("item/item_bonus_2.png", ContentKind::Image);
    for (const auto& name : numbered("help/help_%d.png", 1, 4)) add(name, ContentKind::Image);
    for (const char* scene : {"bg_end01", "bg_end02", "bg_end03", "bg_end04", "bg_end04_2"}) {
        // These names carry "Images/" themselves, unlike the other pictures, because a name is
        // stored as the code passes it.
        add(std::string("Images/ending_scene/") + scene + ".png", ContentKind::Image);
    }
    // Two digits with a leading zero, so form 1 gives "background/bg_01.png", the same file
    // buildFormats() lists for "%sbg_01.png".
    for (const auto& name : numbered("background/bg_%02d.png", 1, SaveKeys::kForms)) {
        add(name, ContentKind::Image);
    }
    add("background/bg_bonus.png", ContentKind::Image);

    // Sounds the code names itself; the lists name the rest.
    for (const char* effect : {"button.mp3", "evolution.mp3", "evolution_end.mp3", "se_01.mp3"}) {
        add(std::string("Sounds/se/") + effect, ContentKind::Effect);
    }
    return out;
}

// A form's goal: at least one point, and within reach of a player.
constexpr ListNumberRange kGoalRange{1, 1'000'000};
// A gain per food or charge: positive and finite.
constexpr ListNumberRange kGainRange{0.01, 100'000};

// One row for each value read from the lists. ContentLists::loadList() goes through these rows on
// every load and repairs numbers only where a row has a range; a row that stops early takes the
// defaults of ListEntry: no reference, may not be empty, no range.
std::vector<ListEntry> buildListEntries() {
    std::vector<ListEntry> out;
    const std::string storys = "Lists/Storys.plist";
    for (int form = 1; form <= SaveKeys::kForms; ++form) {
        const std::string key = std::to_string(form);
        // The reference and the false are written out only to reach the range, the last field.
        // With this range an "Exp" of 0 is loaded as 1, and one of 5000000 as 1000000.
        out.push_back({storys, {key, "Exp"}, ListValueType::Int, ListReference::None, false, kGoalRange});
        out.push_back({storys, {key, "Small"}, ListValueType::Real, ListReference::None, false, kGainRange});
        out.push_back({storys, {key, "Big"}, ListValueType::Real, ListReference::None, false, kGainRange});
        out.push_back({storys, {key, "Background"}, ListValueType::String, ListReference::Background});
        out.push_back({storys, {key, "Bgm"}, ListValueType::String, ListReference::Music});
        out.push_back({storys, {key, "Se"}, ListValueType::String, ListReference::Effect});
        out.push_back({storys, {key, "Title"}, ListValueType::String});
        out.push_back({storys, {key, "Text"}, ListValueType::String});
        // The true lets an empty text stand for "no icon"; the background, music and effect above
        // must name a file.
        out.push_back({storys, {key, "Icon"}, ListValueType::String, ListReference::Icon, true});
    }
    out.push_back({storys, {"Bonus", "Background"}, ListValueType::String, ListReference::Background});
    out.push_back({storys, {"Bonus", "Bgm"}, ListValueType::String, ListReference::Music});
    // The bonus stage's gain is held in the same range as the forms' gains, so 0 is loaded as
    // 0.01.
    out.push_back({storys, {"Bonus", "Small"}, ListValueType::Real, ListReference::None, false, kGainRange});
    out.push_back({storys, {"Bonus", "Se"}, ListValueType::String, ListReference::Effect});

    const std::string words = "Lists/Words.plist";
    for (const char* key : {"Twitter", "Line", "Diary", "Evolution", "Push1", "review", "review_btn", "review_btn2",
                            "Share", "ShareButtom", "Ad", "WebTitle", "WebNote", "WebOpen", "Next", "Progress",
                            "Recovery", "ItemHint", "ItemCount", "ItemUse", "SaveFailed", "SaveFailedWhy", "WebBack",
                            "SettingsTitle", "SettingsMusic", "SettingsEffects", "SettingsMute",
                            "SettingsReducedFlashing", "SettingsOn", "SettingsOff", "SettingsLanguage",
                            "SettingsLanguageLater", "LanguageName", "BrowserFailed", "CouldNotStart"}) {
        // Words are keyed directly at the root, so the path has a single step.
        out.push_back({words, {key}, ListValueType::String});
    }
    out.push_back({words, {"Push3s"}, ListValueType::StringArray});
    out.push_back({words, {"AdTips"}, ListValueType::StringArray});

    const std::string news = "Lists/News.plist";
    for (int form = 1; form <= SaveKeys::kForms; ++form) {
        out.push_back({news, {std::to_string(form), "Title"}, ListValueType::String});
        out.push_back({news, {std::to_string(form), "Texts"}, ListValueType::StringArray});
    }

    const std::string selects = "Lists/Selects.plist";
    out.push_back({selects, {"9", "Texts"}, ListValueType::StringArray});
    out.push_back({selects, {"9", "Icon"}, ListValueType::String, ListReference::Icon, true});

    const std::string questions = "Lists/Questions.plist";
    out.push_back({questions, {"9", "Question"}, ListValueType::String});
    out.push_back({questions, {"9", "Answers"}, ListValueType::Dictionary});
    // The "*" step matches every key of "Answers", so each answer is covered whatever its key is.
    out.push_back({questions, {"9", "Answers", "*", "Answer"}, ListValueType::String});
    // Without a range, the loader passes this number on unchanged.
    out.push_back({questions, {"9", "Answers", "*", "Story"}, ListValueType::Int});

    const std::string narrations = "Lists/Narrations.plist";
    for (const char* key : {"Opening", "10", "11", "12", "Ending"}) {
        out.push_back({narrations, {key, "Text"}, ListValueType::String});
        out.push_back({narrations, {key, "Bgm"}, ListValueType::String, ListReference::Music, true});
    }

    const std::string agreement = "Lists/Agreement.plist";
    // The first row covers the dictionary itself, the second each text inside it.
    out.push_back({agreement, {"Texts"}, ListValueType::Dictionary});
    out.push_back({agreement, {"Texts", "*"}, ListValueType::String});
    return out;
}

// The length test must come first: the sizes are unsigned, so a tail longer than the text would
// make the subtraction wrap to a huge position.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Built on the first call and then kept, so callers may hold the reference; the two tables below
// work the same way.
const std::vector<ContentName>& ContentCatalog::names() {
    static const std::vector<ContentName> all = buildNames();
    return all;
}

const std::vector<ContentFormat>& ContentCatalog::formats() {
    static const std::vector<ContentFormat> all = buildFormats();
    return all;
}

const std::vector<ListEntry>& ContentCatalog::listEntries() {
    static const std::vector<ListEntry> all = buildListEntries();
    return all;
}

// Returns copies in table order, and an empty list for a kind without entries.
std::vector<std::string> ContentCatalog::namesOf(ContentKind kind) {
    std::vector<std::string> out;
    for (const auto& entry : names()) {
        if (entry.kind == kind) out.push_back(entry.name);
    }
    return out;
}

// Formats are matched whole, names whole or by their last path parts.
bool ContentCatalog::knows(const std::string& literal) {
    if (literal.empty()) return false;
    for (const auto& format : formats()) {
        if (format.format == literal) return true;
    }
    for (const auto& entry : names()) {
        const std::string& name = entry.name;
        if (name == literal) return true;
        // A bare file name handed to code that adds the folder itself.
        if (endsWith(name, "/" + literal)) return true;
    }
    return false;
}

// Each folder ends in a slash, so the file name can be appended directly. None gives an empty
// text.
std::string ContentCatalog::referenceFolder(ListReference reference) {
    switch (reference) {
        case ListReference::Background: return "background/";
        case ListReference::Music: return "Sounds/bgm/";
        case ListReference::Effect: return "Sounds/se/";
        case ListReference::Icon: return "icon/";
        case ListReference::None: break;
    }
    return "";
}
