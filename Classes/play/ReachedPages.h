// The pages of the book and the news: one per form reached ("OTYR_" + form),
// in form order. Finds the page of a given form and the last page.
#pragma once

struct ReachedPages {
    // The page showing the form asked for (0 when that form is not reached).
    int page = 0;
    // The index of the last page; 0 when no form reads as reached.
    int lastPage = 0;

    static ReachedPages find(int form);
};
