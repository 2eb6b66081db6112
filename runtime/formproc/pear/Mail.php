<?php
// Placeholder for pear/Mail.php: the real processor library file is installed with the form runtime.
