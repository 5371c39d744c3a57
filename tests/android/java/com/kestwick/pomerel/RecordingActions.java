// The test's phone: every host call the real Pomerel forwards is recorded as
// "Pomerel.method|arg|arg..." (CallLog), the version is a fixed text, and a
// call can be made to throw, to check that the library survives it.
package com.kestwick.pomerel;

public final class RecordingActions implements HostActions {
    static volatile boolean throwNext;

    private static void record(String method, Object... args) {
        if (throwNext) {
            throwNext = false;
            throw new IllegalStateException("the host failed in " + method);
        }
        CallLog.add("Pomerel." + method, args);
    }

    public String[] gameArguments() {
        return new String[] {"--data-dir", "save", "--resources", "Resources"};
    }

    public void launchUrl(String url) { record("launchUrl", url); }
    public void twitter(String text, boolean currentForm, int number) { record("twitter", text, currentForm, number); }
    public void line(String text) { record("line", text); }
    public void adInit() { record("adInit"); }
    public String getVersionNnmber() {
        record("getVersionNnmber");
        return "2.4.1 β版";
    }
    public void showLocalNotification(String text, int delaySeconds, int slot) {
        record("showLocalNotification", text, delaySeconds, slot);
    }
    public void cancelLocalNotification(int slot) { record("cancelLocalNotification", slot); }
    public void showWebView(String url, float x, float y, float width, float height) {
        record("showWebView", url, x, y, width, height);
    }
    public void hideWebView() { record("hideWebView"); }
    public void webViewGoBack() { record("webViewGoBack"); }
    public void webViewGoForward() { record("webViewGoForward"); }
}
