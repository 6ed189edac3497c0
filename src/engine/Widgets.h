// SPDX-License-Identifier: MIT
#pragma once
// All UI widgets at once.

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/ParticleBurst.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
