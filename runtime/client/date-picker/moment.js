/* Placeholder for the date library: the real client script is installed with the form runtime. */
