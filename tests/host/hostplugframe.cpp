// The host's IPlugFrame.
#include "hostplugframe.h"

namespace TestHost {

using namespace Steinberg;

// The frame takes its own reference to the run loop and gives it back in the destructor; the
// window is only borrowed.
PlugFrame::PlugFrame (RunLoop* loop, HostWindow* win) : runLoop (loop), window (win)
{
	if (runLoop)
		runLoop->addRef ();
}

PlugFrame::~PlugFrame ()
{
	if (runLoop)
		runLoop->release ();
}

tresult PLUGIN_API PlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
	if (!view || !newSize)
		return kInvalidArgument;
	// The request is recorded even when onResizeView replaces the resizing, so tests see every
	// request.
	requests.push_back (*newSize);
	if (onResizeView)
		return onResizeView (view, newSize);
	if (window)
		window->resize (newSize->getWidth (), newSize->getHeight ());
	// The plug-in gets back the view's own onSize result.
	return view->onSize (newSize);
}

tresult PLUGIN_API PlugFrame::queryInterface (const TUID queriedIid, void** obj)
{
	if (FUnknownPrivate::iidEqual (queriedIid, IPlugFrame::iid) || FUnknownPrivate::iidEqual (queriedIid, FUnknown::iid))
	{
		addRef ();
		*obj = static_cast<IPlugFrame*> (this);
		return kResultOk;
	}
	// For IRunLoop the run loop answers itself, so the added reference belongs to the run loop,
	// not to the frame.
	if (runLoop && FUnknownPrivate::iidEqual (queriedIid, Linux::IRunLoop::iid))
		return runLoop->queryInterface (queriedIid, obj);
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API PlugFrame::release ()
{
	uint32 r = --refs;
	if (r == 0)
		delete this;
	return r;
}

IPlugView* openEditorView (Vst::IEditController* controller, PlugFrame* frame, const HostWindow& window)
{
	IPlugView* view = controller ? controller->createView ("editor") : nullptr;
	if (!view)
		return nullptr;
	// setFrame must return kResultTrue and attached must return kResultOk. If either fails, the
	// frame is taken back before the release, so the view keeps no pointer to it.
	if (view->setFrame (frame) != kResultTrue ||
	    view->attached (window.parentHandle (), kPlatformTypeX11EmbedWindowID) != kResultOk)
	{
		view->setFrame (nullptr);
		view->release ();
		return nullptr;
	}
	return view;
}

} // namespace TestHost
