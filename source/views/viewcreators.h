// The view creators that make LEDMeterView and SteppedKnob available to the UI
// description by class name, and their one-time registration.
#pragma once

#include "vstgui/uidescription/iviewcreator.h"

#include <string>

namespace Ardel {

// Attribute keys shared by both creators' apply and getAttributeValue. They are defined once in
// viewcreators.cpp, so every comparison uses the same strings.
extern const std::string kAttrNumSegments;
extern const std::string kAttrSegmentGap;
extern const std::string kAttrHorizontal;
extern const std::string kAttrDbMin;
extern const std::string kAttrDbMax;
extern const std::string kAttrStepCount;
extern const std::string kAttrCoarseStep;

// Makes an LEDMeterView under the name "LEDMeterView", based on CControl. It maps num-segments,
// segment-gap, horizontal, db-min and db-max onto the meter's fields; db-min and db-max take
// effect only as a pair.
class LEDMeterViewCreator : public VSTGUI::ViewCreatorAdapter
{
public:
	// Registers the new instance with VSTGUI's view factory; registerCustomViews keeps the one
	// instance in a static.
	LEDMeterViewCreator ();
	~LEDMeterViewCreator () override;

	VSTGUI::IdStringPtr getViewName () const override;
	VSTGUI::IdStringPtr getBaseViewName () const override;
	VSTGUI::UTF8StringPtr getDisplayName () const override;
	VSTGUI::CView* create (const VSTGUI::UIAttributes& attributes,
	                       const VSTGUI::IUIDescription* description) const override;
	bool apply (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	            const VSTGUI::IUIDescription* description) const override;
	bool getAttributeNames (VSTGUI::IViewCreator::StringList& attributeNames) const override;
	AttrType getAttributeType (const std::string& attributeName) const override;
	bool getAttributeValue (VSTGUI::CView* view, const std::string& attributeName,
	                        std::string& stringValue,
	                        const VSTGUI::IUIDescription* description) const override;
};

// Makes a SteppedKnob under the name "SteppedKnob", based on CAnimKnob. Its integer attributes
// step-count and coarse-step are applied only from 2 upwards.
class SteppedKnobCreator : public VSTGUI::ViewCreatorAdapter
{
public:
	SteppedKnobCreator ();
	~SteppedKnobCreator () override;

	VSTGUI::IdStringPtr getViewName () const override;
	VSTGUI::IdStringPtr getBaseViewName () const override;
	VSTGUI::UTF8StringPtr getDisplayName () const override;
	VSTGUI::CView* create (const VSTGUI::UIAttributes& attributes,
	                       const VSTGUI::IUIDescription* description) const override;
	bool apply (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	            const VSTGUI::IUIDescription* description) const override;
	bool getAttributeNames (VSTGUI::IViewCreator::StringList& attributeNames) const override;
	AttrType getAttributeType (const std::string& attributeName) const override;
	bool getAttributeValue (VSTGUI::CView* view, const std::string& attributeName,
	                        std::string& stringValue,
	                        const VSTGUI::IUIDescription* description) const override;
};

// Registers both creators with VSTGUI's view factory on the first call; later calls
// do nothing. The creators stay registered while the module is loaded.
void registerCustomViews ();

} // namespace Ardel
