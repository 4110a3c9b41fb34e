// ScriptedAdverts: an advert service whose every answer a test decides: whether it initialises,
// whether a rewarded video is loaded, and how a shown video ends (watched to the end, closed
// early, or failing to open). A shown video stays on screen until the test ends it.
#pragma once

#include "engine/services/Adverts.h"

#include <string>
#include <vector>

namespace engine {

class ScriptedAdverts final : public AdvertService {
public:
    enum class Ending { Watched, ClosedEarly, OpenFails };

    bool initializes = true; // initialize() reports success
    bool ready = true;       // a rewarded video is loaded
    Ending ending = Ending::Watched;
    bool showing = false;               // a rewarded video is on screen
    std::vector<std::string> shownKeys; // placement keys of every show request, in order
    int loads = 0;                      // rewarded loads asked for
    int appOpenLoads = 0;
    int appOpenShows = 0;

    bool isRewardedReady() const override { return ready; }
    void initialize(AdvertListener* listener) override;
    void loadRewarded() override { ++loads; }
    void showRewarded(std::string_view placementKey) override;
    void loadAppOpen() override;
    void showAppOpen() override;
    // Ends the video on screen as `ending` says (watched: reward earned, then closed).
    void finish();
    // Ends it as closed before the reward, whatever `ending` says.
    void closeEarly();
};

} // namespace engine
