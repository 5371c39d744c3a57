// Host threads that call the library's two native callbacks over and over,
// as a host might while the game is being taken down: the test starts the
// storm, builds and tears down games under it, and stops it.
package com.kestwick.pomerel;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicLong;

public final class CallbackStorm {
    private static final List<Thread> threads = new ArrayList<>();
    private static volatile boolean running = false;
    private static final AtomicLong calls = new AtomicLong();

    private CallbackStorm() {}

    /** Starts `count` threads; each reports finished shares, and now and then asks the game to end. */
    public static synchronized void start(int count) {
        running = true;
        for (int i = 0; i < count; ++i) {
            Thread thread = new Thread(() -> {
                Pomerel activity = new Pomerel();
                long made = 0;
                while (running) {
                    activity.nativeSocialFinished();
                    if (++made % 64 == 0) activity.nativeAppFinished();
                }
                calls.addAndGet(made);
            }, "callback-storm-" + i);
            thread.start();
            threads.add(thread);
        }
    }

    /** Stops every thread and waits for it; the number of callbacks made. */
    public static synchronized long stop() throws InterruptedException {
        running = false;
        for (Thread thread : threads) thread.join();
        threads.clear();
        return calls.getAndSet(0);
    }
}
