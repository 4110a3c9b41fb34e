// The stand-in advert service: it never initialises, so nothing is ever loaded.
#include "engine/services/Adverts.h"

namespace engine {
namespace {

class NoAdverts final : public AdvertService {
public:
    bool isRewardedReady() const override { return false; }
};

NoAdverts& noAdverts() {
    static NoAdverts service;
    return service;
}

AdvertService* current = nullptr;

} // namespace

AdvertService& adverts() {
    return current ? *current : noAdverts();
}

void setAdvertService(AdvertService* service) {
    current = service;
}

bool advertServiceInstalled() {
    return current != nullptr;
}

} // namespace engine
