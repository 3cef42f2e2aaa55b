#include "textmessage.h"

#include "base/source/fstring.h"

namespace Ardel {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// No surrogate stands alone. The SDK's conversion throws for one, after taking memory
// that it then never frees, so such a text must not reach it.
bool isValidUtf16 (const TChar* units)
{
	for (; *units != 0; ++units)
	{
		if (*units >= 0xDC00 && *units <= 0xDFFF)
			return false;
		if (*units >= 0xD800 && *units <= 0xDBFF)
		{
			if (units[1] < 0xDC00 || units[1] > 0xDFFF)
				return false;
			++units;
		}
	}
	return true;
}

} // namespace

tresult readTextMessage (IMessage* message, std::string& text)
{
	if (!message)
		return kInvalidArgument;
	if (!FIDStringsEqual (message->getMessageID (), "TextMessage"))
		return kResultFalse;
	IAttributeList* attributes = message->getAttributes ();
	if (!attributes)
		return kResultFalse;

	// The host may fill all it is offered without a terminator: the last unit is never
	// offered. A pair that the copy cuts in two loses its first half too.
	constexpr size_t kOffered = 255;
	TChar units[kOffered + 1] = {};
	if (attributes->getString ("Text", units, kOffered * sizeof (TChar)) != kResultOk)
		return kResultFalse;
	if (units[kOffered - 1] >= 0xD800 && units[kOffered - 1] <= 0xDBFF)
		units[kOffered - 1] = 0;
	if (!isValidUtf16 (units))
		return kResultFalse;
	String converted (units);
	converted.toMultiByte (kCP_Utf8);
	text = converted.text8 ();
	return kResultOk;
}

} // namespace Ardel
