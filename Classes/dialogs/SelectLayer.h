// The question at form 9 whose answer picks the final form (10, 11 or 12).
// The main scene opens it after form 9's evolution walk: a few intro pages
// turned with "次へ", then the question and its answers, a stamp beside each
// answer whose form was reached in an earlier play. One answer may open a
// sub-question instead. The answer is saved as "O67X" and "CLOSESELECT"
// follows 0.2 s later; there is no way out without answering.
//
// Content that cannot be shown never strands the player at form 9: without
// intro pages the question comes at once, an answer without a caption or a
// final form is left out, and a question with no usable answer offers the
// three final forms under their titles.
//
//   SelectLayer* select = scene->addChild(SelectLayer::create(), kDialogZ);
//   select->open();
#pragma once

#include "dialogs/parts/DialogLayer.h"

#include "engine/core/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Label;
class Layer;
class Sprite;
}  // namespace engine

class SelectLayer : public DialogLayer {
public:
    static constexpr int kNextTag = 2;
    static constexpr int kAnswerTag = 1000;     // + form
    static constexpr int kSubAnswerTag = 2000;  // + form
    static constexpr int kAnswerMenuTag = 3000;     // + answer index
    static constexpr int kSubAnswerMenuTag = 4000;  // + answer index
    static constexpr int kStampTag = 5000;          // + answer index
    static constexpr int kSubStampTag = 6000;       // + answer index
    // The "Story" of the answer that opens the sub-question.
    static constexpr int kSubQuestionStory = 99;

    // One answer as offered: its caption and the form it leads to.
    struct Answer {
        std::string caption;
        int form = 0;
    };

    // Builds the dialog hidden, its buttons disabled; null on failure.
    static std::unique_ptr<SelectLayer> create();

    // Starts at the first intro page; it ends with "CLOSESELECT".
    void open();
    // Shows the current intro page's text.
    void selectUpdate();
    // The current intro page's text.
    std::string getSelect() const;
    // Handler of the next button and every answer.
    void menuCallBack(engine::Button& sender);
    // Shows the ads again and posts "CLOSESELECT".
    void actionClose() override;

    int page() const { return page_; }
    int pageCount() const { return pageCount_; }
    bool isTwoLevel() const { return twoLevel_; }
    // The forms of the answers offered, in order ("Story" as decimal text).
    const std::vector<std::string>& answerForms() const { return answerForms_; }
    const std::vector<std::string>& subAnswerForms() const { return subAnswerForms_; }

    engine::Layer* introPage() const { return introPage_; }
    engine::Layer* questionPage() const { return questionPage_; }
    engine::Layer* subQuestionPage() const { return subQuestionPage_; }
    engine::Sprite* picture() const { return picture_; }
    engine::Label* pictureText() const { return pictureText_; }
    engine::Label* wideText() const { return wideText_; }

private:
    SelectLayer();
    bool init();
    void buildIntroPage();
    // One page of a question and its answers; returns the forms offered.
    std::vector<std::string> buildQuestionPage(engine::Layer& page, const std::string& question,
                                               const std::vector<Answer>& answers, bool sub);
    // The answers of the content's questions that can be offered.
    std::vector<Answer> usableAnswers(const engine::Value& answers, const std::string& where, bool allowSubQuestion);
    void showStamps(engine::Layer& page, int stampTag, const std::vector<std::string>& forms);
    void showQuestion();

    int page_ = 0;
    int pageCount_ = 0;
    bool twoLevel_ = false;
    engine::Layer* introPage_ = nullptr;
    engine::Layer* questionPage_ = nullptr;
    engine::Layer* subQuestionPage_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::Label* pictureText_ = nullptr;
    engine::Label* wideText_ = nullptr;
    std::vector<std::string> answerForms_;
    std::vector<std::string> subAnswerForms_;
    engine::Value selects_;
    engine::Value questions_;
};
