// The one message a component base handles of its own, "TextMessage", read safely for
// the processor and the controller alike.
#pragma once

#include "pluginterfaces/vst/ivstmessage.h"

#include <string>

namespace Ardel {

// The text of a "TextMessage" as UTF-8, at most 255 UTF-16 units of it, whatever the
// host's attribute list copies. kResultOk with the text; kInvalidArgument for no message;
// kResultFalse for any other message, one without attributes, without a text, or with a
// text that is not valid UTF-16.
Steinberg::tresult readTextMessage (Steinberg::Vst::IMessage* message, std::string& text);

} // namespace Ardel
