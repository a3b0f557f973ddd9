#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/models/CarModels.h"
#include "core/GameEnums.h"

namespace lf {

class Material;
class Mesh;

// The decor parts of the player cars: one catalogue of named meshes per decor type, shared by
// every car. A part is known by its mesh's name everywhere the game stores it; each car model
// carries holders that show the installed part, placed and scaled to fit that car.
//
// Shapes, in the holder's space:
// - Wheels: a wheel of radius 1 and width 1 about its y axis, the same seen from both sides.
// - Pipes: one pipe mounted at the origin and running 1.4 along -z; its first vertex is the
//   outlet (where smoke or flame attaches), the same seen from both sides.
// - Engine: standing on y = 0 within 0.9 × 0.9, at most 0.8 tall; its first vertex is the top
//   of the intake.
// - Bumper: centred on the origin, 2 wide along x, facing +z.

struct DecorPartInfo {
    CarDecorType Type = CarDecorType::None;
    std::string_view Name;
    int Page = 0;  // the page sets the buying price
};

// Every part of every type, pages in order, the default part of each type first.
const std::vector<DecorPartInfo>& DecorPartCatalogue();
const std::vector<CarDecorType>& DecorTypesInSlotOrder();
// The page lists of one type: page index, then part names in page order.
std::vector<std::vector<std::string_view>> DecorPages(CarDecorType type);
std::string_view DefaultDecorPart(CarDecorType type);
// The part's mesh, named after the part and built once; nullptr (and one log line) for a name
// that is no part of that type.
std::shared_ptr<Mesh> DecorPartMesh(CarDecorType type, std::string_view name);

// Material slots of the part meshes, after the car's own seven (paint, stripe, trim, metal,
// lamp, tail lamp, seat): every holder carries all of them, so any part fits any holder.
enum DecorSub { DecorTyre = 7, DecorRim = 8, DecorHub = 9, DecorGold = 10, DecorHeat = 11 };
std::vector<std::shared_ptr<Material>> DecorMaterials(const std::vector<std::shared_ptr<Material>>& carMats);
// For parts shown off a car (shop racks, the garage floor): a paint of their own.
std::vector<std::shared_ptr<Material>> DecorMaterials(const std::string& paintName, const CarPaint& paint);

}  // namespace lf
