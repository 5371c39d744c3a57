// The pages of the book and the news: one per form reached ("OTYR_" + form),
// in form order. Finds the page of a given form, the form of a page and the
// last page, and says how far the player has come (the word "Progress"
// with the share: "進行度 N％").
#pragma once

#include <string>

struct ReachedPages {
    // The page showing the form asked for (0 when that form is not reached).
    int page = 0;
    // The index of the last page; 0 when no form reads as reached.
    int lastPage = 0;

    static ReachedPages find(int form);
    // The form shown on page `page` (0 when there is none).
    static int formOfPage(int page);
    // The word "Progress" filled with the share of the forms reached,
    // rounded down: "進行度 N％", "Progress N%".
    static std::string progressText();
};
