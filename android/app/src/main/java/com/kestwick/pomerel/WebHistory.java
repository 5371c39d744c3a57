// Where the page in the web view can go, kept where any thread can ask. The
// web view lives on the UI thread and tells its back-forward list (the
// current page's place in it and its length) after every page it finished,
// failed or moved to; the game asks from its own thread. A step the game asks
// for moves the place at once, so a second press before the view has moved
// already sees where it will be; the view's next report has the last word.
package com.kestwick.pomerel;

public final class WebHistory {
    private int current = -1;  // the shown page's place in the list; -1: no page
    private int pages = 0;

    /** The web view's back-forward list changed: the current page's index and the list's size. */
    public synchronized void listChanged(int currentIndex, int size) {
        if (size <= 0 || currentIndex < 0 || currentIndex >= size) {
            clear();
            return;
        }
        current = currentIndex;
        pages = size;
    }

    /** No page shown: no history. */
    public synchronized void clear() {
        current = -1;
        pages = 0;
    }

    public synchronized boolean canGoBack() {
        return current > 0;
    }

    public synchronized boolean canGoForward() {
        return current >= 0 && current + 1 < pages;
    }

    /** True (and one page back) when the view can go back; the view is then to be told. */
    public synchronized boolean stepBack() {
        if (!canGoBack()) return false;
        --current;
        return true;
    }

    /** True (and one page forward) when the view can go forward. */
    public synchronized boolean stepForward() {
        if (!canGoForward()) return false;
        ++current;
        return true;
    }
}
