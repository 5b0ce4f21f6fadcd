// The layout stage of the engine in one include: page geometry, paragraph
// setting, display type, opener frames, the contents page, sections, page
// rendering and the layout pass.
#pragma once

#include "typeset/layout/contents.hpp"
#include "typeset/layout/display.hpp"
#include "typeset/layout/frames.hpp"
#include "typeset/layout/geometry.hpp"
#include "typeset/layout/paragraph.hpp"
#include "typeset/layout/pass.hpp"
#include "typeset/layout/render.hpp"
#include "typeset/layout/sections.hpp"
