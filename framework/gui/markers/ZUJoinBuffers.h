// JoinControlBuffers: two coefficient-buffer chains of one control's gesture joined, by the GUI when
// it serves an algorithm, else by the algorithm of the control's first registration.
#pragma once

#include "framework/model/algorithm/cALGORITHM.h"

class cControl_X;

cALGORITHM::BUFFER_HEADER* JoinControlBuffers(cControl_X& control, cALGORITHM::BUFFER_HEADER* first,
                                              cALGORITHM::BUFFER_HEADER* second);
