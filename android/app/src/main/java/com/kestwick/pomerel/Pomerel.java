// The game's activity. It is SDL's Java activity, org.libsdl.app.SDLActivity
// (from the SDL2 release the native build uses; its Java sources are not in
// this repo, docs/android.md says where the build takes them from), which
// loads the native libraries, makes the window and starts the game's main
// (SDL_main in libpomerel.so) on a thread of its own.
//
// On top of it, the host side of the bridge: the static methods the library
// calls (names and JNI signatures exactly as android/JniHost.cpp looks them
// up; the JNI test compares the two) and its two native callbacks. The
// methods forward to the installed HostActions, which does the phone's work
// (AndroidHost, installed by PomerelApplication when the activity is
// created), and keep the web page's history (WebHistory) so the game can ask
// where the page can go from any thread.
//
// This file uses no Android API of its own, so the JNI test compiles it with
// plain javac (without the superclass) and runs the library against it.
package com.kestwick.pomerel;

public class Pomerel extends org.libsdl.app.SDLActivity {
    private static volatile HostActions actions = HostActions.NONE;
    private static final WebHistory webHistory = new WebHistory();

    /** Installs what carries out the host calls; null goes back to doing nothing. */
    public static void install(HostActions installed) {
        actions = installed != null ? installed : HostActions.NONE;
    }

    /** The history of the page in the web view, which the web view's own thread keeps current. */
    public static WebHistory webHistory() {
        return webHistory;
    }

    // ---- SDL's activity ----

    /** What SDL's activity loads, in order; the last one holds SDL_main. */
    protected String[] getLibraries() {
        return new String[] {"SDL2", "pomerel"};
    }

    /** SDL_main's arguments: where the saved state and the unpacked content are (see GameArguments). */
    protected String[] getArguments() {
        return actions.gameArguments();
    }

    // ---- host calls: static, from the game's thread ----

    public static void launchUrl(String url) {
        actions.launchUrl(url);
    }

    public static void twitter(String text, boolean currentForm, int number) {
        actions.twitter(text, currentForm, number);
    }

    public static void line(String text) {
        actions.line(text);
    }

    public static void adInit() {
        actions.adInit();
    }

    public static String getVersionNnmber() {
        return actions.getVersionNnmber();
    }

    public static void showLocalNotification(String text, int delaySeconds, int slot) {
        actions.showLocalNotification(text, delaySeconds, slot);
    }

    public static void cancelLocalNotification(int slot) {
        actions.cancelLocalNotification(slot);
    }

    /** A new page over the rectangle from its bottom left corner, in design units; a new history too. */
    public static void showWebView(String url, float x, float y, float width, float height) {
        webHistory.clear();
        actions.showWebView(url, x, y, width, height);
    }

    public static void hideWebView() {
        webHistory.clear();
        actions.hideWebView();
    }

    public static boolean webViewCanGoBack() {
        return webHistory.canGoBack();
    }

    public static boolean webViewCanGoForward() {
        return webHistory.canGoForward();
    }

    public static void webViewGoBack() {
        if (webHistory.stepBack()) actions.webViewGoBack();
    }

    public static void webViewGoForward() {
        if (webHistory.stepForward()) actions.webViewGoForward();
    }

    // ---- the library's callbacks, from any thread ----

    /** A share finished: the game's bonus stage follows. */
    public native void nativeSocialFinished();

    /** The game is to end. */
    public native void nativeAppFinished();
}
