// "My pictures": the shelf of the player's own stages, opened over the main screen. Paged like a
// chapter's list; each picture shows once cleared (a grey silhouette before), plays on a tap,
// and has its share code (Copy) and a delete that asks first. "+" chooses a picture file, and
// Ctrl+V pastes a code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Ref.h"
#include "game/common/PopupDelegate.h"

namespace eng {
class World;
}

class ShelfScreen : public eng::Behaviour<ShelfScreen> {
  public:
    static constexpr int columns = 3;
    static constexpr int rowsPerPage = 4;

    // Enters the game scene with a stage of the shelf; the main screen gives its own.
    std::function<void(const std::string& key)> play;

    struct Slot {
        eng::Ref<eng::Object> root;
        eng::Ref<eng::Image> picture;
        eng::Ref<eng::Object> playButton, copyButton, deleteButton;
        eng::Ref<eng::Text> name;
        std::string key;  // empty: no picture in this slot
    };
    std::vector<Slot> slots;
    eng::Ref<eng::Text> pageText, codeText, emptyText, lineText;
    eng::Ref<eng::Object> addButton, closeButton, prevButton, nextButton, confirmPanel;
    std::vector<eng::Ref<eng::Object>> difficultyButtons;
    int page = 0;
    std::string shownCode;      // the code last copied, shown under the shelf
    std::string pendingDelete;  // the key the confirmation asks about
    bool choosing = false;      // the desktop's file dialog is open
    popupOnDelegate belowBack;

    int PageCount() const;
    void ShowPage(int p);
    void Refresh() { ShowPage(page); }
    void PlayPicture(const std::string& key);
    void CopyCode(const std::string& key);
    void AskDelete(const std::string& key);
    void ConfirmDelete(bool yes);
    void ChooseFile();
    void PasteCode();
    void SetDifficulty(int difficulty);
    // One line under the shelf: what was added, or (in red) why not.
    void ShowLine(const std::string& text, bool refusal = false);
    void Close();

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void update() override;
};

namespace tessera {
ShelfScreen& OpenShelfScreen(eng::World& world, std::function<void(const std::string&)> play);
// The open shelf, or null.
ShelfScreen* FindShelfScreen(eng::World& world);
}  // namespace tessera
