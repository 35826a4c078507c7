// Named scenes made by registered builders; direct loads and background loads held until released.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Object;
class World;

// A scene builder creates the scene's objects under the given root-creating world.
using SceneBuilder = std::function<void(World&)>;
// Work a scene can do ahead while its load is held (painting its pictures, say), one small
// step a frame so that no frame stalls: made when the held load starts, it returns false once
// nothing is left to do.
using SceneStep = std::function<bool()>;
using ScenePreparer = std::function<SceneStep(World&)>;

// A background scene load; it completes at once but switches only after release().
class SceneLoad {
  public:
    bool is_done() const { return true; }
    float progress() const { return released_ ? 1.f : 0.9f; }
    bool released() const { return released_; }
    const std::string& scene() const { return scene_; }
    // Lets the load switch scenes at the next frame boundary.
    void release();

  private:
    friend class Scenes;
    SceneLoad(class Scenes& owner, std::string scene) : owner_(&owner), scene_(std::move(scene)) {}
    class Scenes* owner_;
    std::string scene_;
    bool released_ = false;
    bool cancelled_ = false;
};

class Scenes {
  public:
    explicit Scenes(World& world) : world_(world) {}

    void add(std::string name, SceneBuilder builder, ScenePreparer prepare = {});
    bool has(const std::string& name) const { return builders_.count(name) != 0; }

    // Switches to the scene at the next frame boundary.
    void load(const std::string& name);
    // Starts a load that is held: the switch happens at the frame boundary after release().
    std::shared_ptr<SceneLoad> load_held(const std::string& name);

    const std::string& current() const { return current_; }
    // Performs a pending switch; the world calls this at the frame boundary.
    bool switch_if_pending();
    // One step of the held loads' work ahead; the world calls this at the end of every frame.
    void prepare_step();
    // Whether a held load still has work ahead.
    bool preparing() const { return !steps_.empty(); }

  private:
    friend class SceneLoad;
    World& world_;
    std::map<std::string, SceneBuilder> builders_;
    std::map<std::string, ScenePreparer> preparers_;
    std::vector<SceneStep> steps_;
    std::string current_;
    std::optional<std::string> pending_;
    std::vector<std::weak_ptr<SceneLoad>> held_;
};

}  // namespace eng
