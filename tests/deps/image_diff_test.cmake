set(deps image_core image_png PkgConfig::GIF)
