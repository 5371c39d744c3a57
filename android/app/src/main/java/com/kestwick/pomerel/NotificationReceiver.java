// Shows the game's notifications when their alarms go off: the text the game
// gave, under the app's name, opening the game when touched. One per slot,
// so a slot's new notification replaces its earlier one.
package com.kestwick.pomerel;

import android.app.Notification;
import android.app.NotificationChannel;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;
import android.os.Build;

public final class NotificationReceiver extends BroadcastReceiver {
    private static final String EXTRA_TEXT = "com.kestwick.pomerel.TEXT";
    private static final String EXTRA_SLOT = "com.kestwick.pomerel.SLOT";
    private static final String CHANNEL = "pomerel";

    /** The alarm's delivery of `text` in `slot`, replacing the slot's earlier one. */
    static PendingIntent delivery(Context context, int slot, String text) {
        final Intent intent = new Intent(context, NotificationReceiver.class)
                .putExtra(EXTRA_TEXT, text)
                .putExtra(EXTRA_SLOT, slot);
        return PendingIntent.getBroadcast(context, slot, intent, PendingIntent.FLAG_UPDATE_CURRENT | immutable());
    }

    /** The slot's scheduled delivery, or null when none is scheduled. */
    static PendingIntent scheduled(Context context, int slot) {
        final Intent intent = new Intent(context, NotificationReceiver.class);
        return PendingIntent.getBroadcast(context, slot, intent, PendingIntent.FLAG_NO_CREATE | immutable());
    }

    private static int immutable() {
        return Build.VERSION.SDK_INT >= 23 ? PendingIntent.FLAG_IMMUTABLE : 0;
    }

    @Override
    public void onReceive(Context context, Intent intent) {
        final String text = intent.getStringExtra(EXTRA_TEXT);
        final int slot = intent.getIntExtra(EXTRA_SLOT, 0);
        if (text == null || slot == 0) return;
        final NotificationManager manager =
                (NotificationManager) context.getSystemService(Context.NOTIFICATION_SERVICE);
        final CharSequence name = context.getApplicationInfo().loadLabel(context.getPackageManager());
        final Notification.Builder builder;
        if (Build.VERSION.SDK_INT >= 26) {
            manager.createNotificationChannel(
                    new NotificationChannel(CHANNEL, name, NotificationManager.IMPORTANCE_DEFAULT));
            builder = new Notification.Builder(context, CHANNEL);
        } else {
            builder = new Notification.Builder(context);
        }
        final Intent open = context.getPackageManager().getLaunchIntentForPackage(context.getPackageName());
        builder.setSmallIcon(context.getApplicationInfo().icon)
                .setContentTitle(name)
                .setContentText(text)
                .setAutoCancel(true);
        if (open != null)
            builder.setContentIntent(
                    PendingIntent.getActivity(context, 0, open, PendingIntent.FLAG_UPDATE_CURRENT | immutable()));
        manager.notify(slot, builder.build());
    }
}
