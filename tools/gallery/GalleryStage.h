#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace lf {

class Camera;
class Renderer;
class Scene;
class Window;

// One hidden window and renderer; each sheet builds a fresh scene, frames it and writes a PNG.
class GalleryStage {
public:
    GalleryStage(std::string folder, int width, int height);
    ~GalleryStage();

    // False, with a line on stderr, when there is no GL context.
    bool Open();
    // A new empty scene with a flat sky of that colour and one sun.
    Scene& NewScene(glm::vec4 sky);
    Scene& Current() { return *scene; }
    Camera* Cam(glm::vec3 pos, glm::vec3 target, bool ortho, float size, float fov = 50.f);
    // Steps the scene once, draws it and writes folder/name.png; prints what was drawn.
    bool Shoot(const std::string& name);

private:
    std::string folder;
    int width;
    int height;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Scene> scene;
};

}  // namespace lf
