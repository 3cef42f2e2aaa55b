// Stands in for VSTGUI's CFrame: the root view, owning the platform window and the event dispatch.
#pragma once

#include "cviewcontainer.h"
#include <functional>
#include <string>

namespace VSTGUI {

class CFrame;

/** What a frame asks of the editor that owns it. */
class VSTGUIEditorInterface
{
public:
	virtual ~VSTGUIEditorInterface () = default;
	virtual void doIdleStuff () {}
	/** The knob mode the host asked for, or -1 for none. */
	virtual int32_t getKnobMode () const { return -1; }
	/** Called before the frame changes its size (zoom); false refuses the change. */
	virtual bool beforeSizeChange (const CRect& /*newSize*/, const CRect& /*oldSize*/) { return true; }
	virtual CFrame* getFrame () const { return frame; }

protected:
	VSTGUIEditorInterface () = default;
	CFrame* frame {nullptr};
};

/** Sees mouse downs before the views do (the editor's context menu). */
class IMouseObserver
{
public:
	virtual ~IMouseObserver () = default;
	virtual CMouseEventResult onMouseDown (CFrame* frame, const CPoint& where,
	                                       const CButtonState& buttons) = 0;
};

class IPlatformFrameConfig
{
public:
	virtual ~IPlatformFrameConfig () = default;
};

/** The frame's window on the platform (an X11 child window). */
class IPlatformFrame
{
public:
	virtual ~IPlatformFrame () = default;
	/** The frame lets go of its window: the platform frame calls the frame no more and
	    goes as soon as no event of its own is being handled (the frame may close from
	    inside one). */
	virtual void onFrameClosed () = 0;
	/** A region in window pixels that needs drawing. */
	virtual void invalidRect (const CRect& rect) = 0;
	/** The window's new size in pixels. */
	virtual void setSize (const CRect& rect) = 0;
	/** Draws what was invalidated since the last call. */
	virtual void redraw () = 0;
};

class CFrame : public CViewContainer
{
public:
	CFrame (const CRect& size, VSTGUIEditorInterface* editor);

	/** Opens a child window of the given system window (an X11 window id on Linux). */
	bool open (void* systemWindow, PlatformType systemWindowType = PlatformType::kDefaultNative,
	           IPlatformFrameConfig* config = nullptr);
	/** Removes the views, closes the window and drops the frame's reference. */
	void close ();
	bool isOpen () const { return platformFrame != nullptr; }
	IPlatformFrame* getPlatformFrame () const { return platformFrame; }
	VSTGUIEditorInterface* getEditor () const { return editor; }
	/** How knobs follow a drag: the editor's knob mode, kCircularMode when it has none. */
	int32_t getKnobMode () const;

	/** Zoom by a transform of the whole view tree; the frame's size follows. */
	bool setZoom (double zoomFactor);
	double getZoom () const { return zoom; }

	void setFocusView (CView* pView);
	CView* getFocusView () const { return focusView; }
	/** A view drawn above all others that takes every mouse event while it is set. */
	bool setModalView (CView* pView);
	CView* getModalView () const { return modalView; }
	void registerMouseObserver (IMouseObserver* observer);
	void unregisterMouseObserver (IMouseObserver* observer);

	/** Draws what was invalidated. */
	void idle ();
	/** Runs the function once the platform event being handled is done (at once outside
	    one), so that it may open a modal menu or tear the views down. */
	void doAfterEventProcessing (std::function<void ()>&& func);

	//-- entries from the platform: points in window pixels
	void platformDrawRect (CDrawContext* context, const CRect& rect);
	CMouseEventResult platformOnMouseDown (CPoint& where, const CButtonState& buttons);
	CMouseEventResult platformOnMouseMoved (CPoint& where, const CButtonState& buttons);
	CMouseEventResult platformOnMouseUp (CPoint& where, const CButtonState& buttons);
	void platformOnMouseWheel (MouseWheelEvent& event);
	void platformOnKeyboardEvent (KeyboardEvent& event);
	/** The window lost the pointer grab or closed during a drag. */
	void platformOnMouseCancel ();

	//-- CView / CViewContainer
	void drawRect (CDrawContext* pContext, const CRect& updateRect) override;
	void invalidChildRect (const CRect& rect) override;
	void invalid () override;
	bool removeView (CView* pView, bool withForget = true) override;
	bool removeAll (bool withForget = true) override;
	CPoint& frameToLocal (CPoint& point) const override { return point; }
	CPoint& localToFrame (CPoint& point) const override { return point; }
	CBaseObject* newCopy () const override { return nullptr; }

	/** Child coordinates to window pixels. */
	CRect& toPixels (CRect& r) const;

protected:
	~CFrame () noexcept override;
	CPoint childOffset () const override { return CPoint (); }
	void beforeDelete () override;

private:
	struct EventScope;
	void forgetViewReferences (CView* view);
	void closePlatformFrame ();

	VSTGUIEditorInterface* editor;
	IPlatformFrame* platformFrame {nullptr};
	double zoom {1.};
	CRect unzoomedSize;
	CView* focusView {nullptr};
	CView* modalView {nullptr};
	bool modalMouseDown {false};
	std::vector<IMouseObserver*> mouseObservers;
	int32_t eventDepth {0};
	std::vector<std::function<void ()>> afterEvent;
};

} // namespace VSTGUI
