// Keeps the container of the long-lived controllers alive across scenes; later copies of the
// container that arrive with other scenes destroy themselves at once.
#pragma once

#include "engine/Component.h"

class DontDestroyObj : public eng::Behaviour<DontDestroyObj> {
  protected:
    void awake() override;
};
