// A contact sheet of a picture set: every picture at its real size on the button face, then each
// one enlarged with its name, so that a person can judge them by eye.
#pragma once

#include "PictureSets.h"

namespace pictures {

Image contactSheet(const PictureSet& set);

}  // namespace pictures
