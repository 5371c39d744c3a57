"""Recipes for the game's music loops and sound effects."""
