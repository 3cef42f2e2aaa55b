// Stands in for VSTGUI's vstgui_uidescription.h umbrella header.
#pragma once

#include "uidescription/iuidescription.h"
#include "uidescription/iviewcreator.h"
#include "uidescription/uiattributes.h"
#include "uidescription/uidescription.h"
#include "uidescription/uiviewfactory.h"
