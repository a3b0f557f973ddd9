#pragma once
#include <string>
#include <vector>

namespace lf {

// The motions the scene sets: assets/tuning/motion.json. Curves are lists of keys (tangents are
// slopes, 0 when left out), vectors are [x, y, z], enum values are their names.
struct KeyAsset {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

template <class V>
void Describe(KeyAsset& r, V& v) {
    v("time", r.time);
    v("value", r.value);
    v("inTangent", r.inTangent);
    v("outTangent", r.outTangent);
}

// The player car's swerve for one offset type ("None" is its own lane).
struct OffsetAsset {
    std::string type;
    float fullTime = 0.5f;
    float offsetX = 0.f;
    std::vector<KeyAsset> forwardX, backX;
    float rotateYMin = 0.f, rotateYMax = 0.f;
    std::vector<KeyAsset> forwardY, backY;
};

template <class V>
void Describe(OffsetAsset& r, V& v) {
    v("type", r.type);
    v("fullTime", r.fullTime);
    v("offsetX", r.offsetX);
    v("forwardX", r.forwardX);
    v("backX", r.backX);
    v("rotateYMin", r.rotateYMin);
    v("rotateYMax", r.rotateYMax);
    v("forwardY", r.forwardY);
    v("backY", r.backY);
}

// The camera rig's framing in one camera state.
struct CameraStateAsset {
    std::string state;
    std::vector<float> posOffset, rotateOffset;
    float posOffsetSpeed = 1.f, rotateOffsetSpeed = 1.f;
    std::vector<KeyAsset> posCurve, rotateCurve;
    float delay = 0.f;
};

template <class V>
void Describe(CameraStateAsset& r, V& v) {
    v("state", r.state);
    v("posOffset", r.posOffset);
    v("rotateOffset", r.rotateOffset);
    v("posOffsetSpeed", r.posOffsetSpeed);
    v("rotateOffsetSpeed", r.rotateOffsetSpeed);
    v("posCurve", r.posCurve);
    v("rotateCurve", r.rotateCurve);
    v("delay", r.delay);
}

// The camera's shake on a push and its swing and timing for a kill's slow motion.
struct CameraAsset {
    float hitOffset = 2.f, hitOffsetTime = 1.f;
    std::vector<KeyAsset> hitOffsetCurve;
    std::vector<float> cameraPosOffset, cameraRotateOffset;
    float rotateAndPosTimer = 1.f;
    float slowMoDownTime = 2.f, slowMoUpTime = 2.f;
};

template <class V>
void Describe(CameraAsset& r, V& v) {
    v("hitOffset", r.hitOffset);
    v("hitOffsetTime", r.hitOffsetTime);
    v("hitOffsetCurve", r.hitOffsetCurve);
    v("cameraPosOffset", r.cameraPosOffset);
    v("cameraRotateOffset", r.cameraRotateOffset);
    v("rotateAndPosTimer", r.rotateAndPosTimer);
    v("slowMoDownTime", r.slowMoDownTime);
    v("slowMoUpTime", r.slowMoUpTime);
}

struct MotionAsset {
    std::vector<KeyAsset> carPushCurve;
    std::vector<OffsetAsset> playerOffsets;
    std::vector<CameraStateAsset> cameraStates;
    CameraAsset camera;
};

template <class V>
void Describe(MotionAsset& r, V& v) {
    v("carPushCurve", r.carPushCurve);
    v("playerOffsets", r.playerOffsets);
    v("cameraStates", r.cameraStates);
    v("camera", r.camera);
}

}  // namespace lf
