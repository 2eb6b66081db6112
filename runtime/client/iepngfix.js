/* Placeholder for the old-browser picture transparency fix: the real client script is installed with the form runtime. */
