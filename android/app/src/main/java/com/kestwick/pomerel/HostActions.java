// What the phone does for the game's host calls, one method per call of
// Pomerel. The Android host (AndroidHost) implements it with the platform's
// views, intents and alarms; until one is installed, NONE does nothing. Calls
// arrive on the game's thread, never on the UI thread; an implementation that
// touches views posts the work to the UI thread and returns at once.
package com.kestwick.pomerel;

public interface HostActions {
    /**
     * SDL_main's arguments: "--data-dir" DIR "--resources" DIR, with the content unpacked there,
     * and "--locale" TAG, the phone's language as a language tag ("ja-JP").
     */
    String[] gameArguments();

    /** Opens an address outside the game (the store page). */
    void launchUrl(String url);

    /** Shares `text`; `currentForm` is true for the current form, false for a book page; `number` the form. */
    void twitter(String text, boolean currentForm, int number);

    void line(String text);

    /** Starts the ad networks' SDKs, before any ad call. */
    void adInit();

    /** The app's version text. */
    String getVersionNnmber();

    /** A notification `delaySeconds` from now in `slot` (1 to 3), replacing the slot's earlier one. */
    void showLocalNotification(String text, int delaySeconds, int slot);

    void cancelLocalNotification(int slot);

    /** A web view with `url` over the rectangle from (x, y), its bottom left corner, in design units. */
    void showWebView(String url, float x, float y, float width, float height);

    void hideWebView();

    /** One page back or forward in the web view (WebHistory has checked it can). */
    void webViewGoBack();

    void webViewGoForward();

    /** Nothing installed: every call does nothing, the version is "", and the game gets no arguments. */
    HostActions NONE = new Nothing();

    final class Nothing implements HostActions {
        public String[] gameArguments() {
            return new String[0];
        }

        public void launchUrl(String url) {}

        public void twitter(String text, boolean currentForm, int number) {}

        public void line(String text) {}

        public void adInit() {}

        public String getVersionNnmber() {
            return "";
        }

        public void showLocalNotification(String text, int delaySeconds, int slot) {}

        public void cancelLocalNotification(int slot) {}

        public void showWebView(String url, float x, float y, float width, float height) {}

        public void hideWebView() {}

        public void webViewGoBack() {}

        public void webViewGoForward() {}
    }
}
