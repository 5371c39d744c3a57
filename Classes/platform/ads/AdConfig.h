// The ad networks' identifiers for this build. They are settings of the app's
// accounts with each network, not game logic; replace them for a release.
#pragma once

namespace adconfig {

// AdStir banner: media identifier and spot number.
inline constexpr const char* kAdStirMediaId = "MEDIA-5f3a9c21";
inline constexpr int kAdStirSpot = 1;

// AmoAd native banner.
inline constexpr const char* kAmoAdNativeId = "62056d310111552c7e8c1b4a9d4e2f0b3c6a7d8e9f0a1b2c3d4e5f60718293a4";
// Where the native banner sits, handed unchanged to the network's bridge.
inline constexpr float kAmoAdBannerX = 158.0f;
inline constexpr float kAmoAdBannerY = 284.0f;

// i-mobile full-screen interstitial.
inline constexpr const char* kIMobilePublisherId = "34816";
inline constexpr const char* kIMobileMediaId = "271828";
inline constexpr const char* kIMobileSpotId = "161803";

// nend interstitial.
inline constexpr const char* kNendApiKey = "8c1f3e5a7b9d0f2e4c6a8b0d1f3e5a7c9b1d3f50";
inline constexpr const char* kNendSpotId = "314159";

}  // namespace adconfig
