// The app: it gives each Pomerel activity its Android host when the activity
// is created (before SDL's activity starts the game) and tells the host of
// the activity's moments: back in front (a share is finished), going for
// good (the game ends), gone (its web page goes with it).
package com.kestwick.pomerel;

import android.app.Activity;
import android.app.Application;
import android.os.Bundle;

public final class PomerelApplication extends Application implements Application.ActivityLifecycleCallbacks {
    private AndroidHost host;  // the UI thread's alone

    @Override
    public void onCreate() {
        super.onCreate();
        registerActivityLifecycleCallbacks(this);
    }

    @Override
    public void onActivityCreated(Activity activity, Bundle savedInstanceState) {
        if (!(activity instanceof Pomerel)) return;
        host = new AndroidHost((Pomerel) activity);
        Pomerel.install(host);
    }

    @Override
    public void onActivityResumed(Activity activity) {
        if (host != null && host.isFor(activity)) host.resumed();
    }

    @Override
    public void onActivityPaused(Activity activity) {
        if (host != null && host.isFor(activity) && activity.isFinishing()) host.finishing();
    }

    @Override
    public void onActivityDestroyed(Activity activity) {
        if (host == null || !host.isFor(activity)) return;
        host.destroyed();
        Pomerel.install(null);
        host = null;
    }

    @Override
    public void onActivityStarted(Activity activity) {}

    @Override
    public void onActivityStopped(Activity activity) {}

    @Override
    public void onActivitySaveInstanceState(Activity activity, Bundle outState) {}
}
