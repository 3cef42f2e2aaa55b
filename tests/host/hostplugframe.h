// The host's IPlugFrame: hands out the run loop and resizes the host window on resizeView.
#pragma once

#include "hostrunloop.h"
#include "hostwindow.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <atomic>
#include <functional>
#include <vector>

namespace TestHost {

class PlugFrame : public Steinberg::IPlugFrame
{
public:
	// Made with one reference, its creator's; keeps a reference to the run loop.
	PlugFrame (RunLoop* runLoop, HostWindow* window);
	virtual ~PlugFrame ();

	// Every size asked for through resizeView, in order.
	const std::vector<Steinberg::ViewRect>& resizeRequests () const { return requests; }
	Steinberg::uint32 refCount () const { return refs.load (); }
	// When set, answers resizeView in place of the resizing, once the request is recorded.
	std::function<Steinberg::tresult (Steinberg::IPlugView*, Steinberg::ViewRect*)> onResizeView;

	//---IPlugFrame: resizes the host window, then tells the view its new size
	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view,
	                                          Steinberg::ViewRect* newSize) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return ++refs; }
	Steinberg::uint32 PLUGIN_API release () override;

private:
	std::atomic<Steinberg::uint32> refs {1};
	RunLoop* runLoop;
	HostWindow* window;
	std::vector<Steinberg::ViewRect> requests;
};

// What a host does to show a plug-in's editor in its window: the controller's view
// "editor", given the frame and attached to the window. Null, with nothing left open, when
// a step fails; the caller releases the view after removed ().
Steinberg::IPlugView* openEditorView (Steinberg::Vst::IEditController* controller, PlugFrame* frame,
                                      const HostWindow& window);

} // namespace TestHost
