/*
 * Maps a chapter number to the text keys of its title and description and looks them up through Tr
 * on each call; 0 and numbers outside 1..3 share the keys ending in 0.
 */
#include "game/main/ChapterTexts.h"

#include "game/common/Texts.h"

std::string ChapterTitle(int chapter) {
    switch (chapter) {
        case 1:
            return Tr("main.title.1");
        case 2:
            return Tr("main.title.2");
        case 3:
            return Tr("main.title.3");
        default:
            return Tr("main.title.0");
    }
}

std::string ChapterDescription(int chapter) {
    switch (chapter) {
        case 1:
            return Tr("main.desc.1");
        case 2:
            return Tr("main.desc.2");
        case 3:
            return Tr("main.desc.3");
        default:
            return Tr("main.desc.0");
    }
}
