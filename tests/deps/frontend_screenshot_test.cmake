set(deps host image_png)
