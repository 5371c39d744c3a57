// The ads a full-screen dialog (story, evolution, ending, help, narration)
// clears away when it opens: the icon row, the banner and the native banner
// would otherwise sit over its text and buttons.
#pragma once

// Hides the icon, banner and native banner slots.
void hideAdsUnderDialog();
