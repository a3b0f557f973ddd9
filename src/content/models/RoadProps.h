#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace lf {

class GameObject;
class Material;
class Scene;
enum class PropKind;  // RoadsideProps.h

// Road segment visuals per location: the road with lane marks and shoulders, the ground on both
// sides and themed props. A segment lies along local +z from 0 to its length, centred on x = 0.

// Same numbers as the game's LocationType.
enum class RoadTheme { DesertCanyon = 1, Wasteland = 2, CityHighway = 3, SnowyPass = 4, Forest = 5 };

struct RoadPalette {
    glm::vec4 Road{0.36f, 0.35f, 0.4f, 1.f};
    glm::vec4 LaneMark{0.96f, 0.94f, 0.88f, 1.f};
    glm::vec4 Shoulder{0.55f, 0.5f, 0.45f, 1.f};
    glm::vec4 Ground{0.9f, 0.7f, 0.45f, 1.f};
    glm::vec4 GroundAlt{0.85f, 0.62f, 0.4f, 1.f};
    glm::vec4 PropA{0.75f, 0.42f, 0.28f, 1.f};  // main prop colour (rocks, wrecks, buildings, pines)
    glm::vec4 PropB{0.35f, 0.62f, 0.3f, 1.f};   // second (cacti, barrels, windows, snow, leaves)
    glm::vec4 PropC{0.45f, 0.3f, 0.2f, 1.f};    // trunks, poles, rust
    glm::vec4 Sky{0.98f, 0.84f, 0.65f, 1.f};    // background and fog
    float FogStart = 30.f;
    float FogEnd = 95.f;
    // When set, the ground plane wears this instead of a material of the Ground colour: the game
    // gives it the location presets' ground material, so the location's own colours apply.
    std::shared_ptr<Material> GroundMaterial;
};

struct RoadLayout {
    float Length = 50.f;
    float RoadWidth = 18.f;
    int Lanes = 4;
    float ShoulderWidth = 1.6f;
    float GroundWidth = 160.f;  // both sides together
    // Roadside props: at most this many on the -x side (the one the battle camera looks at) and
    // on the +x side (low ones only: they stand between the camera and the cars); 0 leaves a side
    // bare. Spacing scales the gaps between them: below 1 crowds them, 0 places none.
    int FarProps = 48;
    int NearProps = 24;
    float PropSpacing = 1.f;
};

struct RoadSegmentModel {
    GameObject* Root = nullptr;
    GameObject* Road = nullptr;    // asphalt, shoulders and lane marks in one mesh
    GameObject* Ground = nullptr;  // ground plane and patches
    std::vector<GameObject*> Props;
    std::vector<PropKind> PropKinds;  // of each prop, in the same order
    int RendererCount = 0;
};

RoadPalette DefaultRoadPalette(RoadTheme theme);
// Prop spacing per location: forests and passes are crowded, the city keeps its distance.
RoadLayout DefaultRoadLayout(RoadTheme theme);
// Builds one segment under parent (a child named "RoadSegment"), its roadside lined with the
// location's prop kinds (RoadsideProps.h) in rows on both sides; the seed varies them.
RoadSegmentModel BuildRoadSegment(GameObject* parent, RoadTheme theme, const RoadPalette& palette,
                                  const RoadLayout& layout = {}, uint32_t seed = 1);
// Sky colour and fog of the location on the scene's render settings.
void ApplyRoadAtmosphere(Scene& scene, const RoadPalette& palette);

}  // namespace lf
