// What the JNI test does on the Java side: load the library the way SDL's
// activity does, install the recording phone and catch the ad bridges' lines,
// play the web view's thread, and call into the library from Java threads of
// its own, as the phone's threads would.
package com.kestwick.pomerel;

import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;
import java.util.logging.Handler;
import java.util.logging.LogRecord;

public final class HostDriver {
    private HostDriver() {}

    /** As SDL's activity does: by name, from java.library.path, so JNI_OnLoad runs in this JVM. */
    public static void loadLibrary() {
        System.loadLibrary("pomerel");
    }

    /** The same library from a class loader of its own; the JVM's refusal, or "" when it loaded. */
    public static String loadInAnotherLoader(String classes) throws Exception {
        try (URLClassLoader other = new URLClassLoader(new URL[] {new File(classes).toURI().toURL()}, null)) {
            Class<?> driver = Class.forName("com.kestwick.pomerel.HostDriver", true, other);
            driver.getMethod("loadLibrary").invoke(null);
            return "";
        } catch (InvocationTargetException refused) {
            return String.valueOf(refused.getCause());
        }
    }

    /** The recording phone behind Pomerel, and the ad bridges' lines into the call log. */
    public static void record() {
        Pomerel.install(new RecordingActions());
        AdSeam.LOG.setUseParentHandlers(false);
        for (Handler old : AdSeam.LOG.getHandlers()) AdSeam.LOG.removeHandler(old);
        AdSeam.LOG.addHandler(new Handler() {
            @Override public void publish(LogRecord record) { CallLog.add(record.getMessage()); }
            @Override public void flush() {}
            @Override public void close() {}
        });
    }

    public static void throwAtTheNextHostCall() {
        RecordingActions.throwNext = true;
    }

    /** The web view's thread: its back-forward list after a page finished. */
    public static void historyChanged(int currentIndex, int size) {
        Pomerel.webHistory().listChanged(currentIndex, size);
    }

    /** A finished share, then the request to end, both from a new Java thread. */
    public static void reportFromJavaThread() throws InterruptedException {
        Thread host = new Thread(() -> {
            Pomerel activity = new Pomerel();
            activity.nativeSocialFinished();
            activity.nativeAppFinished();
        }, "host-callbacks");
        host.start();
        host.join();
    }

    /** Registered by the test: makes host call number `i` from the calling thread. */
    public static native void hostCall(int i);

    /** `threads` Java threads, each making its host call at once. */
    public static void hostCallsFromJavaThreads(int threads) throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        for (int i = 0; i < threads; ++i) {
            final int number = i;
            Thread thread = new Thread(() -> hostCall(number), "game-caller-" + i);
            thread.start();
            started.add(thread);
        }
        for (Thread thread : started) thread.join();
    }
}
