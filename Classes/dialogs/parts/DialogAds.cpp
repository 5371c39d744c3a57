// Hides the ad slots that would cover a full-screen dialog.
#include "dialogs/parts/DialogAds.h"

#include "platform/GameLauncher.h"

void hideAdsUnderDialog() {
    GameLauncher::adIcon(false);
    GameLauncher::adBanner(false);
    GameLauncher::adNativeBanner(false);
}
