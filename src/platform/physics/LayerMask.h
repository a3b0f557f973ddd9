#pragma once
#include <initializer_list>
#include <string_view>

namespace lf {

// Physics layers. A collider is on its GameObject's layer (GameObject::Layer); a mask has bit
// (1 << layer) set for every layer a query should see.
//
// Which layers touch each other in the simulation (x = they collide). Queries ignore this table
// and take their own mask.
//
//                   | Default CarParts CarPartsPlayer CarPartsDroped BaseParts CarDriver Floor
//   Default        0|    x        x          x              x            x         x       x
//   CarParts       1|    x        x          x              .            x         .       x
//   CarPartsPlayer 2|    x        x          x              .            x         .       x
//   CarPartsDroped 3|    x        .          .              .            .         .       x
//   BaseParts      4|    x        x          x              .            x         .       x
//   CarDriver      5|    x        .          .              .            .         .       x
//   Floor          6|    x        x          x              x            x         x       x
//
// Debris and thrown ragdolls fall through the cars onto the road and the floor; debris pieces
// don't tangle with each other and a ragdoll's limbs don't push each other apart. Layers 7..30
// have no name and collide like Default. Layer 31 is the queries' own group and holds no object.
class LayerMask {
public:
    static constexpr int Default = 0;
    static constexpr int CarParts = 1;
    static constexpr int CarPartsPlayer = 2;
    static constexpr int CarPartsDroped = 3;
    static constexpr int BaseParts = 4;
    static constexpr int CarDriver = 5;
    static constexpr int Floor = 6;
    static constexpr int NamedCount = 7;

    static constexpr int LayerCount = 31;  // usable layers 0..30
    static constexpr int QueryLayer = 31;
    static constexpr int AllLayers = ~0;

    static constexpr int Bit(int layer) { return layer >= 0 && layer < LayerCount ? (1 << layer) : 0; }

    // -1 for a name that is not in the table.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // Unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    // The layers that `layer` collides with, from the table above.
    static int DefaultCollisionMask(int layer);
};

}  // namespace lf
