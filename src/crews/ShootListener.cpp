/*
 * Reads each hit multiplier from the current remote config on every call, so listeners keep no
 * copy of their own.
 */
#include "crews/ShootListener.h"

#include "core/RemoteGameConfig.h"

namespace lf {

float ShootListener::HitMPPart() const {
    return RemoteGameConfig::Current().HitMPPart;
}
float ShootListener::HitMPChar() const {
    return RemoteGameConfig::Current().HitMPChar;
}
float ShootListener::HitMPCharHead() const {
    return RemoteGameConfig::Current().HitMPCharHead;
}

}  // namespace lf
