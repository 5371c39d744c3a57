# Sounds: content/sounds/recipes.py lists every music loop and effect and
# synthesises each with sox into Sounds/bgm/ or Sounds/se/.
