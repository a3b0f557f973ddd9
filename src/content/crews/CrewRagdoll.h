#pragma once

namespace lf {

class CarDriverBase;
struct CharacterModel;

// One kinematic body per bone, joined to its parent bone, with a hit listener on each bone
// (the head one counts as a head shot), all on the "CarDriver" layer. The pelvis is the root.
// Apart from the renderers: the physics and render boxes share a name.
void AddRagdoll(CarDriverBase* d, CharacterModel& m);

}  // namespace lf
