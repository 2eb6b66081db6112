// The calendar and locale scripts of generated pages in Chromium.
