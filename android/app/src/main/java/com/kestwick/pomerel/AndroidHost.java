// The phone's side of every host call: the browser and the share pages by
// intents, notifications by alarms, the web page in a WebView over the game,
// the version from the package, and the game's folders (the content
// unpacked from the app's assets). Calls come from the game's thread; all
// view work is posted to the UI thread.
//
// A share opens the share page in the browser; when the player comes back to
// the game, the share counts as finished and the game hears of it
// (nativeSocialFinished). The share carries the text alone: a web page
// cannot take the form's picture, so the flag and form number stay unused.
package com.kestwick.pomerel;

import android.app.Activity;
import android.app.AlarmManager;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.net.Uri;
import android.os.Build;
import android.os.Handler;
import android.os.Looper;
import android.util.Log;
import android.view.Gravity;
import android.view.View;
import android.view.ViewGroup;
import android.webkit.WebBackForwardList;
import android.webkit.WebView;
import android.webkit.WebViewClient;
import android.widget.FrameLayout;

import java.io.File;
import java.io.IOException;
import java.util.Locale;

final class AndroidHost implements HostActions {
    private static final String TAG = "pomerel";
    private static final String NOTIFICATIONS_PERMISSION = "android.permission.POST_NOTIFICATIONS";

    private final Pomerel activity;
    private final Handler ui = new Handler(Looper.getMainLooper());
    private WebView webView;  // the UI thread's alone
    private volatile boolean shareOpen;  // a share page was opened and the player has not come back yet
    private volatile boolean notificationsAsked;

    AndroidHost(Pomerel activity) {
        this.activity = activity;
    }

    boolean isFor(Activity other) {
        return other == activity;
    }

    // ---- the activity's moments (PomerelApplication) ----

    /** The activity is in front again: a share opened before it is finished. */
    void resumed() {
        if (!shareOpen) return;
        shareOpen = false;
        activity.nativeSocialFinished();
    }

    /** The activity is going for good: the game ends (its state is saved at every change). */
    void finishing() {
        activity.nativeAppFinished();
    }

    void destroyed() {
        ui.post(this::removeWebView);
    }

    // ---- HostActions ----

    public String[] gameArguments() {
        final File files = activity.getFilesDir();
        final File content = new File(files, "Resources");
        try {
            ContentUnpacker.unpackIfNew(activity.getAssets(), "Resources", content, installStamp());
        } catch (IOException failed) {
            // The game then refuses the folder with a line of its own and ends.
            Log.e(TAG, "the content could not be unpacked to " + content, failed);
        }
        // The phone's language, for a player who chose none in the game's settings.
        return new String[] {"--data-dir", new File(files, "save").getPath(), "--resources", content.getPath(),
                             "--locale", Locale.getDefault().toLanguageTag()};
    }

    public void launchUrl(String url) {
        open(url, false);
    }

    public void twitter(String text, boolean currentForm, int number) {
        open(ShareText.tweetAddress(text), true);
    }

    public void line(String text) {
        open(ShareText.lineAddress(text), true);
    }

    public void adInit() {
        AdSeam.called("Pomerel.adInit");
        // The networks' SDKs start here, before the bridges' first calls (each network's own
        // initialisation with this activity).
    }

    public String getVersionNnmber() {
        final PackageInfo info = packageInfo();
        return info != null && info.versionName != null ? info.versionName : "";
    }

    public void showLocalNotification(String text, int delaySeconds, int slot) {
        final AlarmManager alarms = (AlarmManager) activity.getSystemService(Context.ALARM_SERVICE);
        final long at = System.currentTimeMillis() + Math.max(0, delaySeconds) * 1000L;
        // Inexact: a reminder a few minutes late is fine, and needs no exact-alarm permission.
        alarms.set(AlarmManager.RTC_WAKEUP, at, NotificationReceiver.delivery(activity, slot, text));
        askForNotificationsOnce();
    }

    public void cancelLocalNotification(int slot) {
        final AlarmManager alarms = (AlarmManager) activity.getSystemService(Context.ALARM_SERVICE);
        final PendingIntent pending = NotificationReceiver.scheduled(activity, slot);
        if (pending != null) {
            alarms.cancel(pending);
            pending.cancel();
        }
        // One already shown goes too: the player is back.
        ((NotificationManager) activity.getSystemService(Context.NOTIFICATION_SERVICE)).cancel(slot);
    }

    public void showWebView(final String url, final float x, final float y, final float width, final float height) {
        ui.post(() -> {
            removeWebView();
            final WebView view = new WebView(activity);
            view.getSettings().setJavaScriptEnabled(true);
            // Pages are scaled to fit the view's width.
            view.getSettings().setLoadWithOverviewMode(true);
            view.getSettings().setUseWideViewPort(true);
            view.setWebViewClient(new PageClient());
            final View content = activity.findViewById(android.R.id.content);
            final int[] place = ViewPlacement.pixels(x, y, width, height, content.getWidth(), content.getHeight());
            final FrameLayout.LayoutParams layout = new FrameLayout.LayoutParams(place[2], place[3]);
            layout.gravity = Gravity.TOP | Gravity.START;
            layout.leftMargin = place[0];
            layout.topMargin = place[1];
            activity.addContentView(view, layout);
            webView = view;
            view.loadUrl(url);
        });
    }

    public void hideWebView() {
        ui.post(this::removeWebView);
    }

    public void webViewGoBack() {
        ui.post(() -> {
            if (webView != null && webView.canGoBack()) webView.goBack();
        });
    }

    public void webViewGoForward() {
        ui.post(() -> {
            if (webView != null && webView.canGoForward()) webView.goForward();
        });
    }

    // ---- inside ----

    /** Opens a web address outside the game; a share counts once the page was opened. */
    private void open(final String address, final boolean share) {
        if (!WebAddress.isWeb(address)) {
            Log.w(TAG, "not a web address, not opened: " + address);
            return;
        }
        ui.post(() -> {
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address)));
                if (share) shareOpen = true;
            } catch (ActivityNotFoundException none) {
                Log.w(TAG, "no app opens " + address);
            }
        });
    }

    /** The UI thread: the web view's new history for the game. */
    private void reportHistory(WebView view) {
        if (view != webView) return;  // a page being taken away
        final WebBackForwardList list = view.copyBackForwardList();
        Pomerel.webHistory().listChanged(list.getCurrentIndex(), list.getSize());
    }

    private void removeWebView() {
        if (webView == null) return;
        final ViewGroup parent = (ViewGroup) webView.getParent();
        if (parent != null) parent.removeView(webView);
        webView.destroy();
        webView = null;
    }

    private void askForNotificationsOnce() {
        if (Build.VERSION.SDK_INT < 33 || notificationsAsked) return;
        notificationsAsked = true;
        ui.post(() -> {
            if (Build.VERSION.SDK_INT >= 33
                    && activity.checkSelfPermission(NOTIFICATIONS_PERMISSION) != PackageManager.PERMISSION_GRANTED)
                activity.requestPermissions(new String[] {NOTIFICATIONS_PERMISSION}, 1);
        });
    }

    private PackageInfo packageInfo() {
        try {
            return activity.getPackageManager().getPackageInfo(activity.getPackageName(), 0);
        } catch (PackageManager.NameNotFoundException impossible) {
            return null;
        }
    }

    /** Changes with every install and update of the app, so new content is unpacked once. */
    private String installStamp() {
        final PackageInfo info = packageInfo();
        return info != null ? String.valueOf(info.lastUpdateTime) : "unknown";
    }

    private final class PageClient extends WebViewClient {
        @Override
        public void doUpdateVisitedHistory(WebView view, String url, boolean isReload) {
            reportHistory(view);
        }

        @Override
        public void onPageFinished(WebView view, String url) {
            reportHistory(view);
        }

        @Override
        @SuppressWarnings("deprecation")  // the form every Android version calls
        public void onReceivedError(WebView view, int errorCode, String description, String failingUrl) {
            reportHistory(view);
        }

        @Override
        @SuppressWarnings("deprecation")  // newer versions call this one from their own form
        public boolean shouldOverrideUrlLoading(WebView view, String url) {
            if (WebAddress.isWeb(url)) return false;  // the page follows its own links
            // Anything else (the store, mail) is for the app that opens it.
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
            } catch (ActivityNotFoundException none) {
                Log.w(TAG, "no app opens " + url);
            }
            return true;
        }
    }
}
