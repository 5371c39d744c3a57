// Where a rectangle of the game's design canvas lies on the screen. The game
// draws its 640 × 960 canvas as large as the screen shows it whole, keeping
// its shape, centred with bars on the other axis; a view of the host's own
// (the web page) is placed over the same rectangle in screen pixels.
package com.kestwick.pomerel;

public final class ViewPlacement {
    public static final float DESIGN_WIDTH = 640;
    public static final float DESIGN_HEIGHT = 960;

    private ViewPlacement() {}

    /** Screen pixels per design unit on a screen of `screenWidth` × `screenHeight` pixels (1 on none). */
    public static float scale(int screenWidth, int screenHeight) {
        if (screenWidth <= 0 || screenHeight <= 0) return 1;
        return Math.min(screenWidth / DESIGN_WIDTH, screenHeight / DESIGN_HEIGHT);
    }

    /**
     * The rectangle from (x, y), its bottom left corner in design units (y up), `width` × `height`,
     * as {left, top, width, height} in screen pixels (y down), rounded to whole pixels.
     */
    public static int[] pixels(float x, float y, float width, float height, int screenWidth, int screenHeight) {
        final float scale = scale(screenWidth, screenHeight);
        final float barLeft = (screenWidth - DESIGN_WIDTH * scale) / 2;
        final float barTop = (screenHeight - DESIGN_HEIGHT * scale) / 2;
        final int left = Math.round(barLeft + x * scale);
        final int top = Math.round(barTop + (DESIGN_HEIGHT - y - height) * scale);
        final int right = Math.round(barLeft + (x + width) * scale);
        final int bottom = Math.round(barTop + (DESIGN_HEIGHT - y) * scale);
        return new int[] {left, top, right - left, bottom - top};
    }
}
