#pragma once
// Rewarded videos on the game's side: the one listener that keeps
// `vidLetterOk` true to the service, asks for the next video whenever one was
// used or failed, and hands each reward to the one benefit that asked for it.
#include <optional>
#include <string>

#include "engine/adverts.h"
#include "shell/game.h"

namespace vz {

// The unit id this build loads videos with; none when it shows no videos.
std::optional<std::string> videoUnitId(const Game& game);

// Initialises the advert service with the listener (start-up).
void initRewardedVideos(Game& game);
// Asks for a video when this build shows them.
void loadRewardedVideo(Game& game);

// `functionAdListener`: one event of the advert service.
void functionAdListener(Game& game, const AdEvent& event);

// A requester's call: raises the route's flag (the double-coins route also
// clears the revive route) and shows the video. The reward, or the lack of
// one, arrives later through the listener. With no video loaded the request
// ends without a reward as soon as the timers next run, and a video is asked for.
void showRewardedVideo(Game& game, VideoRoute route);

}  // namespace vz
