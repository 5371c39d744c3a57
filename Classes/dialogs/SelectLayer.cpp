// The question dialog: the intro pages, the question with one button per
// answer (tag 1000 + form), the optional sub-question (tags 2000 + form) and
// the stamps of forms already reached. Answers are built once from the
// content; each opening returns to the first page and refreshes the stamps.
#include "dialogs/SelectLayer.h"

#include "app/Events.h"
#include "dialogs/parts/DialogAds.h"
#include "dialogs/parts/DialogParts.h"
#include "app/GameManager.h"
#include "app/GameWords.h"
#include "save/SaveKeys.h"
#include "app/SoundManager.h"

#include "platform/GameLauncher.h"

#include "engine/actions/Actions.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <charconv>
#include <string>

namespace {

// Both lists keep the question's content under form 9.
constexpr const char* kQuestionKey = "9";
// Both ends are inclusive: isFinalForm() and the fallback loop in init() take 10, 11 and 12 from
// this pair, so changing either constant changes what may be offered and what is offered in an
// emergency.
constexpr int kFirstFinalForm = 10;
constexpr int kLastFinalForm = 12;

constexpr engine::Color3 kBlack{0, 0, 0};

constexpr engine::Point kPictureOffset{-210, 50};
constexpr engine::Point kPictureTextOffset{80, -60};
constexpr float kPictureTextSize = 27;
constexpr engine::Size kPictureTextBox{400, 300};
constexpr engine::Point kWideTextOffset{30, -20};
constexpr float kWideTextSize = 33;
constexpr engine::Size kWideTextBox{600, 200};
constexpr engine::Point kNextOffset{180, -105};
constexpr float kNextCaptionSize = 28;

constexpr engine::Point kQuestionOffset{0, 100};
constexpr float kQuestionSize = 30;
constexpr float kAnswerSize = 25;
constexpr float kAnswerStep = 70;
// The first answer's height: lower when a sub-question shares the card.
constexpr float kAnswerBase = 30;
constexpr float kTwoLevelAnswerBase = 0;
constexpr float kStampRight = 210;
constexpr float kStampScale = 0.8f;
constexpr float kSubStampRight = 250;
constexpr float kSubStampScale = 1.0f;

// Whether the form a list names by its number ("10") has been reached; a
// name that is not a plain form number names no form.
bool isReached(const std::string& form) {
    int number = 0;
    const auto [end, error] = std::from_chars(form.data(), form.data() + form.size(), number);
    // The number must survive the round trip back to text. "10" passes, "10a" stops before the
    // end, "010" parses to 10 but prints as "10" and is refused, and empty or overflowing text
    // fails in from_chars.
    if (error != std::errc() || end != form.data() + form.size() || std::to_string(number) != form) return false;
    return SaveKeys::formReached(number).get();
}

engine::Label* addText(engine::Node& parent, const std::string& text, float size, engine::Point at,
                       engine::Color3 color, engine::Size box = {}) {
    auto label = box.width > 0 ? std::make_unique<engine::Label>(text, GameManager::font(), size, box,
                                                                 engine::HAlign::left, engine::VAlign::top)
                               : std::make_unique<engine::Label>(text, GameManager::font(), size);
    label->setPosition(at);
    label->setTextColor(color);
    // The parent takes ownership, so the returned pointer is only borrowed and must not outlive
    // the label's place under that parent.
    return parent.addChild(std::move(label));
}

bool isFinalForm(int form) { return form >= kFirstFinalForm && form <= kLastFinalForm; }

// The sub-question lives under answer "2" and needs its own question and answers.
bool holdsSubQuestion(const engine::Value& answer) {
    return answer["Story"].asInt() == SelectLayer::kSubQuestionStory && answer["Question"].isString() &&
           answer["Answers"].isDictionary();
}

}  // namespace

SelectLayer::SelectLayer() : DialogLayer(Events::closeSelect) {}

std::unique_ptr<SelectLayer> SelectLayer::create() {
    // The constructor is private, which make_unique cannot reach, hence the plain new. A layer
    // whose init() fails is destroyed here.
    auto layer = std::unique_ptr<SelectLayer>(new SelectLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool SelectLayer::init() {
    startHidden();
    selects_ = GameManager::loadList(GameManager::kSelectListFormat);
    questions_ = GameManager::loadList(GameManager::kQuestionListFormat);

    const engine::Value& question = questions_[kQuestionKey];
    // A missing question is logged but does not stop the build: it yields no usable answers, and
    // the fallback below fills the page.
    if (!question.isDictionary())
        engine::logLine(GameManager::listName(GameManager::kQuestionListFormat) + " has no question \"9\"");
    const engine::Value& answers = question["Answers"];
    const engine::Value& second = answers["2"];
    std::vector<Answer> subAnswers;
    // The sub-question's answers are checked before the main ones because twoLevel_ decides
    // whether answer "2" may keep Story 99. If none of them is usable, twoLevel_ stays false and
    // that answer is dropped, so no button leads to an empty page. A question with three answers
    // never gets a sub-question, even if "2" holds one.
    if (answers.asDictionary().size() == 2 && holdsSubQuestion(second))
        subAnswers = usableAnswers(second["Answers"], "the sub-question", false);
    twoLevel_ = !subAnswers.empty();

    std::vector<Answer> offered = usableAnswers(answers, "question \"9\"", twoLevel_);
    if (offered.empty()) {
        // Still a choice: the three final forms under their own titles.
        engine::logLine(GameManager::listName(GameManager::kQuestionListFormat) +
                        ": question \"9\" has no answer to offer; the final forms are offered");
        const engine::Value storys = GameManager::loadList(GameManager::kStoryListFormat);
        for (int form = kFirstFinalForm; form <= kLastFinalForm; ++form) {
            const std::string title = storys[std::to_string(form)]["Title"].asString();
            // A form without a title is captioned with its number, such as "11", so that each of
            // the fallback buttons can be told apart.
            offered.push_back({title.empty() ? std::to_string(form) : title, form});
        }
    }

    buildIntroPage();
    questionPage_ = addChild(std::make_unique<engine::Layer>());
    // twoLevel_ must be settled before this call, since buildQuestionPage() reads it to place the
    // answers.
    answerForms_ = buildQuestionPage(*questionPage_, question["Question"].asString(), offered, false);
    // The layer exists even when there is no sub-question, because open() hides it and passes it
    // to showStamps() without a check.
    subQuestionPage_ = addChild(std::make_unique<engine::Layer>());
    subQuestionPage_->setVisible(false);
    if (twoLevel_)
        subAnswerForms_ = buildQuestionPage(*subQuestionPage_, second["Question"].asString(), subAnswers, true);
    return true;
}

std::vector<SelectLayer::Answer> SelectLayer::usableAnswers(const engine::Value& answers, const std::string& where,
                                                            bool allowSubQuestion) {
    std::vector<Answer> usable;
    // The keys must run from "1" without gaps. With "1" and "3" the count is 2, so the loop asks
    // for "1" and "2" and does not read "3". Counting also keeps numeric order, where sorted text
    // would put "10" before "2".
    const std::size_t count = answers.asDictionary().size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string key = std::to_string(i + 1);
        const engine::Value& answer = answers[key];
        const std::string caption = answer["Answer"].asString();
        const int form = static_cast<int>(answer["Story"].asInt());
        // Story 99 gets through only here, on answer "2" of a question whose sub-question proved
        // usable. Elsewhere it fails isFinalForm(), so 99 cannot end up saved as the chosen form.
        const bool opensSub = allowSubQuestion && key == "2" && form == kSubQuestionStory;
        if (caption.empty() || (!isFinalForm(form) && !opensSub)) {
            engine::logLine(GameManager::listName(GameManager::kQuestionListFormat) + ": answer " + key + " of " +
                            where + " has no caption or no final form; it is not offered");
            continue;
        }
        // Dropped answers leave no hole: if answer "1" is refused, answer "2" takes index 0 and
        // with it the top place on the card.
        usable.push_back({caption, form});
    }
    return usable;
}

void SelectLayer::buildIntroPage() {
    introPage_ = addChild(std::make_unique<engine::Layer>());
    auto frame = engine::Sprite::fromFrameName("popup_s.png");
    frame->setPosition(GameManager::center());
    introPage_->addChild(std::move(frame));

    // The sprite starts without a frame; open() gives it one when the content names an icon. Both
    // text labels are built as well, and open() chooses which of them shows.
    picture_ = introPage_->addChild(std::make_unique<engine::Sprite>());
    picture_->setPosition(parts::fromCentre(kPictureOffset));
    pictureText_ = addText(*introPage_, "", kPictureTextSize, parts::fromCentre(kPictureTextOffset),
                           GameManager::fontColor(), kPictureTextBox);
    wideText_ = addText(*introPage_, "", kWideTextSize, parts::fromCentre(kWideTextOffset), GameManager::fontColor(),
                        kWideTextBox);

    auto* next = introPage_->addChild(std::make_unique<engine::Menu>());
    next->setPosition(parts::fromCentre(kNextOffset));
    next->addChild(engine::ImageButton::fromFrames("btn_s_on.png", "btn_s_off.png",
                                                   [this](engine::Button& sender) { menuCallBack(sender); }),
                   0, kNextTag);
    // Menus registered here are locked while the dialog opens and closes, so a menu left out would
    // still take taps during those moments.
    addMenu(next);
    addText(*introPage_, GameWords::text("Next"), kNextCaptionSize, next->position(), GameManager::btnFontColor());
}

std::vector<std::string> SelectLayer::buildQuestionPage(engine::Layer& page, const std::string& question,
                                                        const std::vector<Answer>& answers, bool sub) {
    auto frame = engine::Sprite::fromFrameName("popup_s.png");
    frame->setPosition(GameManager::center());
    page.addChild(std::move(frame));
    addText(page, question, kQuestionSize, parts::fromCentre(kQuestionOffset), GameManager::fontColor());

    // Both pages of a two-level question start at 0, a plain question at 30. With steps of 70,
    // three answers of a plain question sit at 30, -40 and -110 from the centre, and two answers
    // of a two-level one at 0 and -70.
    const float base = sub || twoLevel_ ? kTwoLevelAnswerBase : kAnswerBase;
    std::vector<std::string> forms;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const int index = static_cast<int>(i);
        const engine::Point at = parts::fromCentre({0, base - kAnswerStep * static_cast<float>(index)});
        // Menus and stamps are tagged by position, buttons by form. The second answer leading to
        // form 12 gets menu 3001, button 1012 and stamp 5001, or 4001, 2012 and 6001 on the
        // sub-question page. menuCallBack() reads the form back out of the button tag.
        auto* menu =
            page.addChild(std::make_unique<engine::Menu>(), 0, (sub ? kSubAnswerMenuTag : kAnswerMenuTag) + index);
        menu->setPosition(at);
        menu->addChild(parts::tintedButton("btn_end.png", [this](engine::Button& sender) { menuCallBack(sender); }), 0,
                       (sub ? kSubAnswerTag : kAnswerTag) + answers[i].form);
        addMenu(menu);
        addText(page, answers[i].caption, kAnswerSize, at, sub ? kBlack : GameManager::fontColor());
        auto stamp = engine::Sprite::fromFrameName("story_stamp.png");
        stamp->setPosition(at.x + (sub ? kSubStampRight : kStampRight), at.y);
        stamp->setScale(sub ? kSubStampScale : kStampScale);
        page.addChild(std::move(stamp), 0, (sub ? kSubStampTag : kStampTag) + index);
        // One entry is added per stamp in the same order, because showStamps() uses the index in
        // this list to find the stamp's tag.
        forms.push_back(std::to_string(answers[i].form));
    }
    return forms;
}

void SelectLayer::open() {
    // actionClose() is the counterpart that brings the ads back.
    hideAdsUnderDialog();
    // A close still playing out from an earlier visit must not end this one.
    stopAllActions();
    introPage_->setVisible(true);
    questionPage_->setVisible(false);
    subQuestionPage_->setVisible(false);

    const engine::Value& intro = selects_[kQuestionKey];
    page_ = 0;
    pageCount_ = static_cast<int>(intro["Texts"].asArray().size());

    const std::string icon = intro["Icon"].asString();
    const bool withPicture = !icon.empty();
    if (withPicture) picture_->setFrame(engine::Engine::current().textures().frameOfFile("icon/" + icon));
    picture_->setVisible(withPicture);
    pictureText_->setVisible(withPicture);
    wideText_->setVisible(!withPicture);
    // Zero pages must skip the intro altogether. selectUpdate() would ask for page 0 of an empty
    // list, and a tap on the next button would move page_ to 1, which never equals a count of 0,
    // so the question would stay out of reach.
    if (pageCount_ == 0) {
        engine::logLine(GameManager::listName(GameManager::kSelectListFormat) +
                        " has no intro pages for the question; it starts with the question");
        showQuestion();
    } else {
        selectUpdate();
    }

    showStamps(*questionPage_, kStampTag, answerForms_);
    // Without a sub-question the list of forms is empty and this call does nothing.
    showStamps(*subQuestionPage_, kSubStampTag, subAnswerForms_);
    showDialog();
}

void SelectLayer::showStamps(engine::Layer& page, int stampTag, const std::vector<std::string>& forms) {
    for (std::size_t i = 0; i < forms.size(); ++i) {
        engine::Node* stamp = page.childByTag(stampTag + static_cast<int>(i));
        if (stamp) stamp->setVisible(isReached(forms[i]));
    }
}

void SelectLayer::selectUpdate() {
    const std::string text = getSelect();
    // Both labels get the text although open() leaves only one visible, so turning a page need not
    // know which layout is in use.
    pictureText_->setText(text);
    wideText_->setText(text);
}

std::string SelectLayer::getSelect() const {
    // page_ must be below pageCount_ here; menuCallBack() keeps to that by switching to the
    // question once the two are equal.
    return selects_[kQuestionKey]["Texts"].at(static_cast<std::size_t>(page_)).asString();
}

void SelectLayer::showQuestion() {
    introPage_->setVisible(false);
    questionPage_->setVisible(true);
}

void SelectLayer::menuCallBack(engine::Button& sender) {
    SoundManager::playButton();
    const int tag = sender.tag();
    if (tag == kNextTag) {
        page_ += 1;
        // With three intro pages the first two taps show pages 1 and 2, and the third makes page_
        // 3 and brings up the question. page_ then stays at the count until the next open().
        if (page_ != pageCount_) {
            selectUpdate();
        } else {
            showQuestion();
        }
        return;
    }
    int base = kAnswerTag;
    if (twoLevel_) {
        // The higher range is tested first, since 2012 lies above both bases. Tag 2012 then gives
        // form 12 and tag 1011 form 11, while 1099 opens the sub-question. Forms must stay below
        // 1000 for the two ranges not to overlap.
        if (tag >= kSubAnswerTag) {
            base = kSubAnswerTag;
        } else if (tag - kAnswerTag == kSubQuestionStory) {
            questionPage_->setVisible(false);
            subQuestionPage_->setVisible(true);
            // Nothing is saved and the dialog stays open: only an answer on the sub-question page
            // settles the form.
            return;
        }
    }
    // The choice is stored before the close begins, so it is in place by the time "CLOSESELECT"
    // goes out.
    SaveKeys::chosenFinalForm().set(tag - base);
    SaveKeys::flush();
    closeDialog();
}

void SelectLayer::actionClose() {
    GameLauncher::adIcon(true);
    GameLauncher::adBanner(true);
    GameLauncher::adNativeBanner(true);
    // The base class posts the closing event, so it is called last, after the ads have been asked
    // for again.
    DialogLayer::actionClose();
}
