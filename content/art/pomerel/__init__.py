"""Drawing code for every picture of the game, written as SVG."""
