// A drawing effect with named float properties ("_EffectAmount", "_Intensity").
//
// Two effects exist: Grey (float "_EffectAmount": 0 normal .. 1 fully grey) and Glow
// (float "_Intensity": 1..3 brightens additively, "_EffectAmount" 0..1 blends up to halfway
// toward white).
#pragma once

#include <map>
#include <memory>
#include <string>

namespace eng {

class Material {
  public:
    enum class Effect { None, Grey, Glow };

    explicit Material(Effect effect = Effect::None) : effect_(effect) {}

    Effect effect() const { return effect_; }
    float get_float(const std::string& name, float fallback = 0) const {
        const auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    void set_float(const std::string& name, float value) { floats_[name] = value; }
    bool has_float(const std::string& name) const { return floats_.count(name) != 0; }

  private:
    Effect effect_;
    std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
