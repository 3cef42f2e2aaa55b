// Stands in for VSTGUI's VST3Editor: the IPlugView built from a UI description and bound to the parameters.
#pragma once

#include "../lib/cframe.h"
#include "../lib/controls/ccontrol.h"
#include "../uidescription/icontroller.h"
#include "../uidescription/uidescription.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/ivstplugview.h"
#include "public.sdk/source/vst/vstguieditor.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Steinberg { namespace Vst { class EditController; } }

namespace VSTGUI {

class ParameterChangeListener;
class ZoomMenuView;

class VST3Editor : public Steinberg::Vst::VSTGUIEditor,
                   public Steinberg::Vst::IParameterFinder,
                   public Steinberg::IPlugViewContentScaleSupport,
                   public IController,
                   public IMouseObserver
{
public:
	/** Reads the template templateName of the UI description file xmlFile from the resources. */
	VST3Editor (Steinberg::Vst::EditController* controller, UTF8StringPtr templateName,
	            UTF8StringPtr xmlFile);
	/** With a description that is already read (the editor takes a reference). */
	VST3Editor (UIDescription* desc, Steinberg::Vst::EditController* controller,
	            UTF8StringPtr templateName, UTF8StringPtr xmlFile = nullptr);

	/** The zoom factors offered in the context menu, in this order. */
	void setAllowedZoomFactors (std::vector<double> zoomFactors) { allowedZoomFactors = zoomFactors; }
	const std::vector<double>& getAllowedZoomFactors () const { return allowedZoomFactors; }
	/** Zooms the editor; an open window asks the host to resize it. */
	void setZoomFactor (double factor);
	double getZoomFactor () const { return zoomFactor; }

	UIDescription* getUIDescription () const { return description; }

	//-- IParameterFinder: the parameter of the bound control at a point of the view, in pixels
	Steinberg::tresult PLUGIN_API findParameter (Steinberg::int32 xPos, Steinberg::int32 yPos,
	                                             Steinberg::Vst::ParamID& resultTag) SMTG_OVERRIDE;
	//-- IPlugViewContentScaleSupport: the host's scale, which multiplies the zoom factor
	Steinberg::tresult PLUGIN_API setContentScaleFactor (ScaleFactor factor) SMTG_OVERRIDE;

	//-- IPlugView
	Steinberg::tresult PLUGIN_API onSize (Steinberg::ViewRect* newSize) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API canResize () SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API checkSizeConstraint (Steinberg::ViewRect* rect) SMTG_OVERRIDE;

	//-- VSTGUIEditor
	bool PLUGIN_API open (void* parent, const PlatformType& type = PlatformType::kDefaultNative) override;
	void PLUGIN_API close () override;
	void doIdleStuff () override;
	bool beforeSizeChange (const CRect& newSize, const CRect& oldSize) override;

	//-- IController
	void valueChanged (CControl* pControl) override;
	void controlBeginEdit (CControl* pControl) override;
	void controlEndEdit (CControl* pControl) override;
	void controlTagWillChange (CControl* pControl) override;
	void controlTagDidChange (CControl* pControl) override;

	//-- IMouseObserver
	CMouseEventResult onMouseDown (CFrame* frame, const CPoint& where,
	                               const CButtonState& buttons) override;

	//-- FUnknown
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return VSTGUIEditor::addRef (); }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return VSTGUIEditor::release (); }

protected:
	~VST3Editor () override;

private:
	// our additions beyond VSTGUI's API (vst3editorextras.h)
	friend bool openOffscreen (VST3Editor& editor);
	friend ZoomMenuView* getOpenZoomMenu (const VST3Editor& editor);

	void init ();
	/** The template's views in a frame that is not yet open. */
	CFrame* createFrame ();
	/** frame: the template's views at the zoom, bound to the parameters, the editor watching
	    their mouse; all of opening but the window. False, and no frame, without views. */
	bool makeFrame ();
	void bindControls (CView* view);
	void unbindAll ();
	ParameterChangeListener* getListenerFor (CControl* control) const;
	/** The parameter of the bound control at where, in frame coordinates. */
	bool parameterAt (const CPoint& where, Steinberg::Vst::ParamID& id) const;
	/** The host's context menu with the zoom factors added, when the host offers one. */
	bool popupHostMenu (const CPoint& where);
	void updateRect ();
	void applyZoom (double factor);
	/** The frame's zoom: the zoom factor times the host's content scale. */
	double frameZoom () const { return zoomFactor * contentScale; }

	SharedPointer<UIDescription> description;
	std::string templateName;
	std::string xmlFile;
	std::vector<double> allowedZoomFactors;
	double zoomFactor {1.};
	double contentScale {1.};
	CPoint templateSize;
	std::map<Steinberg::int32, ParameterChangeListener*> paramListeners;
	ZoomMenuView* zoomMenu {nullptr};
	class ZoomMenuTarget;
	struct RunLoopBridge;
	RunLoopBridge* runLoop {nullptr};
	bool opening {false};
	bool inSizeChange {false};
};

} // namespace VSTGUI
