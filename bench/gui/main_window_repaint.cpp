// A full RepaintAll of the main window, with the skin picture cache on and off side by side:
// the lighting, game-mode, response-time and report-rate sections unfolded (the most pictures),
// a hovered key and a few marked keys.
#include <cstdio>
#include <memory>
#include <set>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include "core/model/data_files.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/ui/main_window.h"
#include "gui/qt/ui/skin_image.h"

using namespace velmora;
using namespace velmora::gui;

namespace {

void Click(QWidget& window, int x, int y) {
  const QPointF local(x, y);
  QMouseEvent press(QEvent::MouseButtonPress, local, window.mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, window.mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&window, &release);
}

struct Scene {
  AppContext ctx;
  std::unique_ptr<MainWindow> window;

  Scene() {
    ctx.programFolder = VELMORA_PROGRAM_DIR;
    ctx.assetsFolder = VELMORA_PROGRAM_DIR;  // the skin pictures come from the assets' png/
    ctx.config.image.LightEffect() = 3;  // the wave: the direction row is drawn too
    for (int key : {3, 17, 44, 61, 98}) ctx.config.changed[key] = 1;
    window = std::make_unique<MainWindow>(ctx);
    window->PlaceSlidersAtStart();
    window->SizeToSkin();
    window->InitLightingSliders();
    window->InitReportRateSlider();
    window->ClosePopups();
    window->show();
    QCoreApplication::processEvents();
    // Unfold the four sections: lighting, game mode, response time, report rate.
    Click(*window, 30, 110);
    Click(*window, 30, 358);
    Click(*window, 30, 438);
    Click(*window, 30, 518);
    ctx.config.currentKey.index = 40;  // hovered
    QCoreApplication::processEvents();
  }
};

Scene& TheScene() {
  static Scene* scene = new Scene;
  return *scene;
}

void BM_RepaintAll(benchmark::State& state) {
  Scene& scene = TheScene();
  const bool cache = state.range(0) != 0;
  SetSkinCacheEnabled(cache);
  scene.window->RepaintAll();  // warm the cache (or not)
  for (auto _ : state) {
    scene.window->RepaintAll();
    benchmark::DoNotOptimize(scene.window->Frame().constBits());
  }
  state.SetLabel(cache ? "skin cache on" : "skin cache off (every picture decoded)");
  SetSkinCacheEnabled(true);
}
BENCHMARK(BM_RepaintAll)->ArgName("cache")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

// A repaint that drew the skin leaves many colours in the frame; one that found no pictures leaves
// the window's plain background, which would make both figures meaningless.
bool FrameShowsTheSkin(const QImage& frame) {
  std::set<QRgb> colours;
  for (int y = 0; y < frame.height(); y += 7) {
    for (int x = 0; x < frame.width(); x += 7) colours.insert(frame.pixel(x, y));
  }
  return frame.width() >= 800 && colours.size() >= 32;
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TheScene().window->RepaintAll();
  if (!FrameShowsTheSkin(TheScene().window->Frame())) {
    std::fprintf(stderr, "error: the repaint drew no skin (is %s/png built?); nothing to measure\n",
                 VELMORA_PROGRAM_DIR);
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
