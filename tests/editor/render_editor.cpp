// Renders the editor offscreen to a PNG, as a host would show it with the controller's
// current values: the picture in the README.
//
//   kovra_render_editor RESOURCES OUT.png [ZOOM [IN_L IN_R OUT_L OUT_R]]
//
// The four optional numbers are meter values (linear peaks, 0 to 1) to show.

#include "kovracontroller.h"
#include "kovraparams.h"

#include "vstgui/lib/platform/linux/linuxfactory.h"
#include "vstgui/lib/vstguiinit.h"
#include "vstgui/plugin-bindings/vst3editor.h"
#include "vstgui/plugin-bindings/vst3editorextras.h"

#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
	if (argc != 3 && argc != 4 && argc != 8)
	{
		std::fprintf (stderr, "usage: %s RESOURCES OUT.png [ZOOM [IN_L IN_R OUT_L OUT_R]]\n", argv[0]);
		return 2;
	}
	VSTGUI::init (nullptr);
	VSTGUI::getPlatformFactory ().asLinuxFactory ()->setResourcePath (argv[1]);

	auto* controller = new Ardel::KovraController ();
	int status = 1;
	if (controller->initialize (nullptr) == Steinberg::kResultOk)
	{
		if (argc == 8)
			for (int i = 0; i < Ardel::kNumMeters; ++i)
				controller->setParamNormalized (static_cast<Steinberg::Vst::ParamID> (Ardel::kInputMeterLId + i),
				                                std::atof (argv[4 + i]));
		Steinberg::IPlugView* view = controller->createView ("editor");
		if (auto* editor = dynamic_cast<VSTGUI::VST3Editor*> (view))
		{
			if (argc >= 4)
				editor->setZoomFactor (std::atof (argv[3]));
			if (VSTGUI::renderEditorToPNG (*editor, argv[2]))
				status = 0;
			else
				std::fprintf (stderr, "could not render to %s\n", argv[2]);
		}
		else
			std::fprintf (stderr, "the controller gave no editor\n");
		if (view)
			view->release ();
		controller->terminate ();
	}
	controller->release ();
	VSTGUI::exit ();
	return status;
}
