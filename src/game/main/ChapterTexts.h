// The title and description of a chapter (0..3) in the player's language.
#pragma once

#include <string>

std::string ChapterTitle(int chapter);
std::string ChapterDescription(int chapter);
