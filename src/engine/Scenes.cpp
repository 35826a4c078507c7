/*
 * Keeps scene builders by name and changes scenes in two stages: load, or the release of a held
 * load, only records the pending name, and switch_if_pending later unloads the old scene and runs
 * the new builder. A later request made before that switch replaces the earlier one.
 */
#include "engine/Scenes.h"

#include <cstdio>

#include "engine/World.h"

namespace eng {

void SceneLoad::release() {
    if (released_ || cancelled_) {
        return;
    }
    released_ = true;
    owner_->pending_ = scene_;
}

void Scenes::add(std::string name, SceneBuilder builder, ScenePreparer prepare) {
    if (prepare) {
        preparers_[name] = std::move(prepare);
    }
    builders_[std::move(name)] = std::move(builder);
}

void Scenes::prepare_step() {
    if (steps_.empty()) {
        return;
    }
    // Steps run one per call, in the order their loads began; a step stays at the front until it
    // returns false.
    if (!steps_.front()()) {
        steps_.erase(steps_.begin());
    }
}

void Scenes::load(const std::string& name) {
    if (!has(name)) {
        std::fprintf(stderr, "scene \"%s\" does not exist\n", name.c_str());
        return;
    }
    pending_ = name;
}

std::shared_ptr<SceneLoad> Scenes::load_held(const std::string& name) {
    if (!has(name)) {
        std::fprintf(stderr, "scene \"%s\" does not exist\n", name.c_str());
        return nullptr;
    }
    auto load = std::shared_ptr<SceneLoad>(new SceneLoad(*this, name));
    held_.push_back(load);
    if (auto it = preparers_.find(name); it != preparers_.end()) {
        if (SceneStep step = it->second(world_)) {
            steps_.push_back(std::move(step));
        }
    }
    return load;
}

bool Scenes::switch_if_pending() {
    if (!pending_) {
        return false;
    }
    const std::string name = *pending_;
    // Cleared before the builder runs, so a load the builder asks for waits for the next switch
    // instead of being lost.
    pending_.reset();
    // Loads started in the old scene no longer apply.
    for (auto& weak : held_) {
        if (auto load = weak.lock()) {
            load->cancelled_ = true;
        }
    }
    held_.clear();
    // Work ahead belongs to the held loads of the old scene; what it did is kept.
    steps_.clear();
    world_.unload_scene();
    current_ = name;
    builders_.at(name)(world_);
    return true;
}

}  // namespace eng
